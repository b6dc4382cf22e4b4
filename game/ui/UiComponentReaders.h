#pragma once
// How interface templates describe the game's own interface components (panels, toasts, counters,
// click sounds, coin bursts): a reader per type name.

#include <string_view>

#include "engine/ui/UiCall.h"
#include "game/ui/PanelName.h"

namespace engine {
class TemplateFields;
}

namespace game {

class BasePanel;

void RegisterUiComponentReaders();
// The fields every panel has: panel_name and closesOnBack.
void ReadBasePanel(engine::TemplateFields& f, BasePanel& panel);
// The same for a panel type that has one identifier: a template naming another is an authoring error.
void ReadBasePanel(engine::TemplateFields& f, BasePanel& panel, PanelName only);
// A panel's name in `field`; `fallback` when absent, and a template error when it names no panel.
PanelName ReadPanelName(engine::TemplateFields& f, std::string_view field, PanelName fallback);

// Lets templates call a panel's parameterless operation by "Type.Operation".
template <class Panel>
void RegisterPanelOperation(const char* name, void (Panel::*operation)()) {
  engine::UiCall::Register(
      name, [operation](engine::Component& c, const engine::UiCallValue&) { (static_cast<Panel&>(c).*operation)(); });
}

}  // namespace game
