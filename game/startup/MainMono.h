#pragma once
// The application's entry component: once per start it does the player record's daily bookkeeping and opens the first
// panel.

#include "engine/core/Component.h"
#include "game/ui/PanelName.h"

namespace game {

class MainMono : public engine::Component {
  THRONG_COMPONENT(MainMono)
 public:
  PanelName openPanel = PanelName::None;  // set by the scene; None skips the whole start step

  // Reports yesterday's time in the app and starts counting today's from 0.
  void AnalyticsDayEvent();
  // Reports the time in the app so far today without resetting it.
  void AnalyticsApplicationEvent();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
