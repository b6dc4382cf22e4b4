#pragma once
// The toast panel: each opening with a text adds a self-dismissing toast. It draws above the other
// panels with a sorting order of its own and stays open once shown.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/ui/BasePanel.h"

namespace game {

class UIAlertPanel : public BasePanel {
  THRONG_COMPONENT(UIAlertPanel)
 public:
  engine::Handle<engine::SceneObject> obj_item;  // the hidden toast every toast is cloned from

  void OnOpenPanel(const ArgList& args) override;

 protected:
  void Start() override;
};

}  // namespace game
