/*
 * Simulates ad networks as a small state machine for each placement. Load starts a request, Update
 * settles it as filled or failed once its delay has passed, and Show hands a filled one to the
 * viewer, whose outcome comes back through Finish. Results reach the game as event texts through
 * the answer callback, and time comes only from the caller's `now`.
 */
#include "engine/host/DesktopAds.h"

#include "engine/core/Log.h"

namespace engine {

DesktopAds::DesktopAds(DesktopAdSettings settings, std::shared_ptr<AdViewer> viewer,
                       std::function<void(std::string)> answer)
    : settings(settings), viewer(std::move(viewer)), answer(std::move(answer)) {
  // The parameter of the same name has been moved from, so `this->` is needed to test and set the
  // member.
  if (!this->viewer) this->viewer = std::make_shared<ImmediateAdViewer>();
}

double DesktopAds::Delay() const { return settings.fill == AdFill::Slow ? settings.slowDelay : settings.readyDelay; }

void DesktopAds::Send(const std::string& placement, Event event, const std::string& extra) {
  // Placement "a" failing with "no fill" gives "a##1##no fill"; without an extra the text ends
  // after the number.
  std::string text = placement + "##" + std::to_string(event);
  if (!extra.empty()) text += "##" + extra;
  if (answer) answer(std::move(text));
}

void DesktopAds::Load(AdKind kind, const std::string& placement, double now) {
  Placement& p = placements[placement];
  // A placement that is filling, filled or on screen keeps what it has, as ad networks do.
  if (p.state != State::Idle) return;
  p.kind = kind;
  p.state = State::Loading;
  // A slow fill requested at 10 s with the default 8 s delay settles at the first Update from 18 s
  // on.
  p.readyAt = now + Delay();
}

bool DesktopAds::IsLoaded(const std::string& placement) const {
  auto it = placements.find(placement);
  return it != placements.end() && it->second.state == State::Ready;
}

void DesktopAds::Update(double now) {
  for (auto& [id, p] : placements) {
    if (p.state != State::Loading || now < p.readyAt) continue;
    if (settings.fill == AdFill::None || (p.kind == AdKind::Interstitial && !settings.fillInterstitials)) {
      p.state = State::Idle;
      Send(id, Error, "no fill");
      continue;
    }
    p.state = State::Ready;
    Send(id, Loaded);
    // A banner goes on screen as soon as it has filled and stays there.
    if (p.kind == AdKind::Banner) Send(id, LoggingImpression);
  }
}

void DesktopAds::Show(AdKind kind, const std::string& placement) {
  auto it = placements.find(placement);
  if (it == placements.end() || it->second.state != State::Ready) {
    Send(placement, Error, "not ready");
    return;
  }
  // Set before the viewer runs, because ImmediateAdViewer calls Finish from inside Show and Finish
  // accepts only a showing placement.
  it->second.state = State::Showing;
  it->second.kind = kind;
  Send(placement, LoggingImpression);
  viewer->Show(kind, placement, [this, placement](AdOutcome outcome) { Finish(placement, outcome); });
}

void DesktopAds::Finish(const std::string& placement, AdOutcome outcome) {
  auto it = placements.find(placement);
  if (it == placements.end() || it->second.state != State::Showing) {
    Log::Warning("host", "ad viewer finished " + placement + ", which is not showing");
    return;
  }
  it->second.state = State::Idle;  // shown once; the game asks for the next one
  // The reward goes out before Close, and only for a video watched to its end.
  if (it->second.kind == AdKind::Video && outcome == AdOutcome::WatchedToEnd) Send(placement, VideoReward);
  Send(placement, Close);
}

}  // namespace engine
