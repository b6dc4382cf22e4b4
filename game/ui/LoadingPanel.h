#pragma once
// The start-up loading bar: fills while the match scene loads, for at least a short authored time,
// then opens the next panel once, shows the loading interstitial when one is ready, records whether
// it did and closes itself.

#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "game/ui/BasePanel.h"

namespace game {

class LoadingPanel : public BasePanel {
  THRONG_COMPONENT(LoadingPanel)
 public:
  static constexpr const char* interstitialPlacement = "8_266";

  engine::Handle<engine::Slider> slider;
  // s the bar takes to fill at the least, > 0; loading ends once it is full and the match scene is
  // ready, so a slow load holds the full bar rather than opening a screen over a missing arena.
  float loadingTime = 5.0f;
  PanelName openPanel = PanelName::HomePanel;
  float t = 0;  // s elapsed
  bool adIshow = false;
  bool isShow = true;

 protected:
  void Update() override;

 private:
  void Complete();
  void Finish();

  bool complete = false;  // the completion ran; later frames do nothing
};

}  // namespace game
