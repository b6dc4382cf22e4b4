#pragma once
// The start-up loading bar: fills over a few seconds, then opens the next panel once, shows the
// loading interstitial when one is ready, records whether it did and closes itself.

#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "game/ui/BasePanel.h"

namespace game {

class LoadingPanel : public BasePanel {
  THRONG_COMPONENT(LoadingPanel)
 public:
  static constexpr const char* interstitialPlacement = "8_266";

  engine::Handle<engine::Slider> slider;
  float loadingTime = 5.0f;  // s the bar takes to fill, > 0
  PanelName openPanel = PanelName::HomePanel;
  float t = 0;  // s elapsed
  bool adIshow = false;
  bool isShow = true;

 protected:
  void Update() override;

 private:
  void Complete();
  void Finish();
};

}  // namespace game
