#pragma once
// A short in-match tip: how many pieces of a skin the player has collected, with the skin's icon;
// it closes itself after a few seconds.

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SkinValue.h"
#include "game/ui/BasePanel.h"

namespace game {

class CollectTipPanel : public BasePanel {
  THRONG_COMPONENT(CollectTipPanel)
 public:
  engine::Handle<engine::Text> tip;
  engine::Handle<engine::Image> icon;
  float time = 2.0f;  // s the tip stays, >= 0

  // obj = [SkinValue].
  void OnOpenPanel(const ArgList& obj) override;

  // The skin's tip with {0} the pieces collected (clamped to 0..use) and {1} the pieces needed.
  static std::string TipText(const SkinValue& skin, int collected);

 private:
  void DelayClosePanel();
};

}  // namespace game
