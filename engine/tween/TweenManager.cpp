#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Running {
  uint64_t id = 0;
  Tween tween;
  float elapsed = 0;  // s into the current round
  float delayLeft = 0;
  int round = 0;
  bool started = false;
  bool over = false;  // ended or killed: removed after the step
};

struct ManagerState {
  // Boxed so an entry stays put while a callback plays more tweens.
  std::vector<std::unique_ptr<Running>> tweens;
  std::vector<std::pair<uint64_t, bool>> due;  // scratch of Step: ids and clocks of the tweens to advance
  uint64_t nextId = 1;
  bool hooked = false;
};

ManagerState& S() {
  static ManagerState state;
  return state;
}

Running* Find(uint64_t id) {
  for (const auto& r : S().tweens) {
    if (r->id == id && !r->over) return r.get();
  }
  return nullptr;
}

bool TargetGone(const Tween& tween) { return tween.target && !ObjectRegistry::Find(tween.target); }

void Apply(const Running& r, float progress) {
  if (!r.tween.apply) return;
  const bool backwards = r.tween.yoyo && r.round % 2 == 1;
  r.tween.apply(Easing::Evaluate(r.tween.ease, backwards ? 1 - progress : progress));
}

// Runs the completion callback after the entry is marked over, so a callback that plays or
// kills tweens finds a consistent list.
void Finish(uint64_t id) {
  Running* r = Find(id);
  if (!r) return;
  r->over = true;
  if (auto callback = r->tween.onComplete) callback();
}

void Advance(uint64_t id, float dt) {
  Running* r = Find(id);
  if (!r) return;
  if (TargetGone(r->tween)) {
    r->over = true;
    return;
  }
  if (r->delayLeft > 0) {
    r->delayLeft -= dt;
    if (r->delayLeft > 0) return;
    dt = -r->delayLeft;
  }
  if (!r->started) {
    r->started = true;
    if (r->tween.onStart) r->tween.onStart();
    if (r->over) return;
  }
  const float duration = std::max(r->tween.duration, 0.0f);
  r->elapsed += dt;
  while (true) {
    if (duration > 0 && r->elapsed < duration) {
      Apply(*r, r->elapsed / duration);
      return;
    }
    const bool lastRound = r->tween.loops >= 0 && r->round + 1 >= std::max(r->tween.loops, 1);
    Apply(*r, 1);
    if (r->over) return;  // killed by its own update
    if (lastRound || duration <= 0) {
      Finish(id);
      return;
    }
    r->elapsed -= duration;
    ++r->round;
  }
}

void EnsureHooked() {
  ManagerState& s = S();
  if (s.hooked) return;
  s.hooked = true;
  Runtime::AddBeforeUpdateHook("tween", [] { TweenManager::Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace

bool TweenHandle::IsActive() const { return id_ && Find(id_); }

void TweenHandle::Kill(bool complete) const {
  Running* r = Find(id_);
  if (!r) return;
  if (complete && !TargetGone(r->tween)) {
    if (!r->started && r->tween.onStart) r->tween.onStart();
    r->started = true;
    r->round = std::max(r->tween.loops, 1) - 1;
    Apply(*r, 1);
    Finish(id_);
    return;
  }
  r->over = true;
}

TweenHandle TweenManager::Play(Tween tween) {
  EnsureHooked();
  ManagerState& s = S();
  auto r = std::make_unique<Running>();
  r->id = s.nextId++;
  r->delayLeft = tween.delay;
  r->tween = std::move(tween);
  s.tweens.push_back(std::move(r));
  return TweenHandle(s.tweens.back()->id);
}

void TweenManager::Step(float gameDeltaTime, float unscaledDeltaTime) {
  ManagerState& s = S();
  // Ids, not references: callbacks may add tweens and so move the list.
  std::vector<std::pair<uint64_t, bool>>& due = s.due;
  due.clear();
  for (const auto& r : s.tweens) {
    if (!r->over) due.emplace_back(r->id, r->tween.unscaledTime);
  }
  for (const auto& [id, unscaled] : due) Advance(id, unscaled ? unscaledDeltaTime : gameDeltaTime);
  std::erase_if(s.tweens, [](const auto& r) { return r->over; });
}

void TweenManager::KillTarget(ObjectId target) {
  for (const auto& r : S().tweens) {
    if (r->tween.target == target) r->over = true;
  }
}

void TweenManager::Clear() { S().tweens.clear(); }

size_t TweenManager::activeCount() {
  return static_cast<size_t>(std::ranges::count_if(S().tweens, [](const auto& r) { return !r->over; }));
}

}  // namespace engine
