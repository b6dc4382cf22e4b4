#pragma once
// The desktop host's full-screen ad, simulated on the machine: a clearly labelled sample with a
// countdown, drawn over everything. A rewarded video closed before its end pays nothing.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/host/AdViewer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace content {

class AdOverlay : public engine::Component {
  THRONG_COMPONENT(AdOverlay)
 public:
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> countdown;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::Text> closeLabel;
  float videoSeconds = 5;         // s a rewarded video runs before it pays, > 0
  float interstitialSeconds = 3;  // s before an interstitial can be closed, >= 0

  // Starts the countdown; `done` runs once, when the player closes the ad.
  void Begin(engine::AdKind kind, std::function<void(engine::AdOutcome)> done);
  // What the close button does: early for a video gives no reward; an interstitial waits for its time.
  void Close();
  float remaining() const { return remaining_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Show();
  void Finish(engine::AdOutcome outcome);

  engine::AdKind kind_ = engine::AdKind::Video;
  float remaining_ = 0;
  std::function<void(engine::AdOutcome)> done_;
  int backListener_ = 0;
};

// Shows each ad as an AdOverlay built from the "Host/AdOverlay" template.
class OverlayAdViewer final : public engine::AdViewer {
 public:
  void Show(engine::AdKind kind, const std::string& placement, std::function<void(engine::AdOutcome)> done) override;
};

// Makes the overlay's template and component known; call once before the first ad is shown.
void RegisterAdOverlay();

}  // namespace content
