#pragma once
// Announces a new player level and the extra members the player now starts a match with; drawn
// above the other panels, and the home panel's overlays hide behind it.

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class LevelUpPanel : public BasePanel {
  THRONG_COMPONENT(LevelUpPanel)
 public:
  static constexpr const char* levelUpSound = "levelup";  // "Sound/sfx/levelup"

  engine::Handle<engine::Text> text_level;
  engine::Handle<engine::Text> text_peoplenum;

  void OnOpenPanel(const ArgList& obj) override;
  void OnClosePanel(const ArgList& obj) override;

 protected:
  void Start() override;
};

}  // namespace game
