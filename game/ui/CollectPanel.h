#pragma once
// Opens the host app's mini-game centre and closes it again when the player comes back (the close
// button or the back key).

#include "game/ui/BasePanel.h"

namespace game {

class CollectPanel : public BasePanel {
  THRONG_COMPONENT(CollectPanel)
 public:
  void OnOpenPanel(const ArgList& obj) override;
  void ClosePanel() override;
};

}  // namespace game
