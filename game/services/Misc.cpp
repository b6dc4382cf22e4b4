#include "game/services/Misc.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/host/Host.h"

namespace game::SDK {

namespace {

// In float, as the host expects: 0.01 s gives 10 ms.
int64_t Milliseconds(float seconds) { return static_cast<int64_t>(seconds * 1000.0f); }

}  // namespace

HostClass& Misc::MiscHlpe() {
  static HostClass misc("com.zorv.Misc.MiscHelp", "com.zorv.Misc.MiscHlpe don`t find!");
  return misc;
}

void Misc::Vibrator(float t) {
  if (!enabled) return;
  float now = engine::Time::time();
  if (nextTime > now) return;
  cd = t;
  nextTime = now + t;
  if (!MiscHlpe().Bind()) return;
  // Kept: a pulse may start on every contact, and a fresh argument list each time would allocate.
  static engine::HostArgs pulse(1);
  pulse[0] = Milliseconds(t);
  engine::Host::Current().CallStatic(MiscHlpe().Name(), "Vibrator", pulse);
}

void Misc::ContinueVibrator(const std::vector<float>& t, int loop) {
  if (!enabled || t.size() < 2) return;
  std::vector<int64_t> ms;
  ms.reserve(t.size());
  for (float seconds : t) ms.push_back(Milliseconds(seconds));
  if (MiscHlpe().Bind()) {
    engine::Host::Current().CallStatic(MiscHlpe().Name(), "ContinueVibrator", {ms, static_cast<int32_t>(loop)});
  }
}

// Cancelling still goes through when switched off: a pattern started before must stop.
void Misc::CancelVibrator() {
  if (MiscHlpe().Bind()) engine::Host::Current().CallStatic(MiscHlpe().Name(), "CancelVibrator", {});
}

}  // namespace game::SDK
