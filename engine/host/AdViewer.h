#pragma once
// Shows a simulated full-screen ad and reports how the player left it.

#include <functional>
#include <string>

namespace engine {

enum class AdKind { Banner, Interstitial, Video };
enum class AdOutcome { WatchedToEnd, ClosedEarly };

class AdViewer {
 public:
  virtual ~AdViewer() = default;
  // Begins showing; `done` is called exactly once, now or on a later frame.
  virtual void Show(AdKind kind, const std::string& placement, std::function<void(AdOutcome)> done) = 0;
};

// Every ad is watched to the end the moment it is shown: headless runs and tests.
class ImmediateAdViewer final : public AdViewer {
 public:
  void Show(AdKind, const std::string&, std::function<void(AdOutcome)> done) override { done(AdOutcome::WatchedToEnd); }
};

}  // namespace engine
