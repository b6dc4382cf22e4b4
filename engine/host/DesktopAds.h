#pragma once
// The desktop's ad networks: placements fill after a delay (or never), show through a viewer and
// answer with the event texts a phone's host sends ("id##event##extra").

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/host/AdViewer.h"

namespace engine {

// How the simulated networks fill requests: at once-ish, slowly, or not at all.
enum class AdFill { Ready, Slow, None };

struct DesktopAdSettings {
  AdFill fill = AdFill::Ready;
  double readyDelay = 1.0;  // s of game clock from a request to its fill (or to its failure), >= 0
  double slowDelay = 8.0;   // s, the same with AdFill::Slow, >= 0
  // false: interstitial requests fail as an empty network's do, whatever `fill` says; videos and
  // banners still fill by it.
  bool fillInterstitials = true;
};

class DesktopAds {
 public:
  // The host's event numbers, as the game reads them.
  enum Event { Loaded = 0, Error = 1, Clicked = 2, LoggingImpression = 3, Close = 4, VideoReward = 5 };

  DesktopAds(DesktopAdSettings settings, std::shared_ptr<AdViewer> viewer, std::function<void(std::string)> answer);

  void Load(AdKind kind, const std::string& placement, double now);
  bool IsLoaded(const std::string& placement) const;
  void Show(AdKind kind, const std::string& placement);
  // Fills the requests whose delay has passed.
  void Update(double now);

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Placement {
    AdKind kind = AdKind::Video;
    State state = State::Idle;
    double readyAt = 0;  // game clock, s
  };
  void Send(const std::string& placement, Event event, const std::string& extra = "");
  void Finish(const std::string& placement, AdOutcome outcome);
  double Delay() const;

  DesktopAdSettings settings;
  std::shared_ptr<AdViewer> viewer;
  std::function<void(std::string)> answer;
  std::map<std::string, Placement> placements;
};

}  // namespace engine
