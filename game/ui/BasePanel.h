#pragma once
// Base of every screen of the game: its identifier and the open and close hooks the panel manager calls.

#include "engine/core/Component.h"
#include "game/app/ArgList.h"
#include "game/ui/PanelName.h"

namespace game {

class BasePanel : public engine::Component {
 public:
  // Set in the panel's template; the manager finds panels by this field alone.
  PanelName panel_name = PanelName::None;
  // A pop-up: the back key closes it (through ClosePanel) when it is the front-most one that does.
  bool closesOnBack = false;

  // Asks the manager to close this panel.
  virtual void ClosePanel();
  // Runs each time the panel is opened, after it has been activated.
  virtual void OnOpenPanel(const ArgList& args);
  // Hides the panel; overrides call the base first.
  virtual void OnClosePanel(const ArgList& args);
  // Asks the manager to forget and destroy this panel.
  void DestroyPanel();
};

}  // namespace game
