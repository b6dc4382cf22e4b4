#pragma once
// The credits pop-up: the fonts and libraries the game ships with and their licences, in a scroll view
// that starts at the top each time it opens.

#include "engine/core/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/BasePanel.h"

namespace game {

class CreditsPanel : public BasePanel {
  THRONG_COMPONENT(CreditsPanel)
 public:
  engine::Handle<engine::ScrollRect> scroll;  // from the template

  void OnOpenPanel(const ArgList& args) override;
  void OnClickedClose();
};

}  // namespace game
