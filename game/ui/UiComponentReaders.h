#pragma once
// How interface templates describe the game's own interface components (panels, toasts, counters,
// click sounds, coin bursts): a reader per type name.

namespace engine {
class TemplateFields;
}

namespace game {

class BasePanel;

void RegisterUiComponentReaders();
// The fields every panel has: panel_name and closesOnBack.
void ReadBasePanel(engine::TemplateFields& f, BasePanel& panel);

}  // namespace game
