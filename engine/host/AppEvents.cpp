/*
 * Tracks the start-up of the app-events SDK and passes events to the current host once it is up.
 * Init has to come first, and its completion must have run: until then ActivateApp does nothing
 * and LogAppEvent drops the event with a warning. All calls share the one State in Sdk.
 */
#include "engine/host/AppEvents.h"

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/HostAnswers.h"

namespace engine {

namespace {

struct State {
  bool initialised = false;
  bool starting = false;
  bool autoLog = false;
};

State& Sdk() {
  static State state;
  return state;
}

}  // namespace

bool AppEvents::IsInitialized() { return Sdk().initialised; }

void AppEvents::Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) {
  (void)onGameShown;  // nothing covers the game on the desktop
  // A repeated Init is ignored together with its callback.
  if (Sdk().starting || Sdk().initialised) return;
  Sdk().starting = true;
  // Like the phone's SDK, start-up completes later, never inside the call.
  HostAnswers::PostCall([done = std::move(onInitComplete)] {
    Sdk().starting = false;
    // Set before the callback runs, so the callback can log events itself.
    Sdk().initialised = true;
    if (done) done();
  });
}

void AppEvents::ActivateApp() {
  if (!Sdk().initialised) return;
  Host::Current().LogAppEvent("app_activate", {});
}

void AppEvents::SetAutoLogAppEventsEnabled(bool enabled) { Sdk().autoLog = enabled; }

void AppEvents::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const std::vector<AnalyticsParam>* params) {
  if (!Sdk().initialised) {
    Log::Warning("host", "app event " + std::string(name) + " before the SDK is up: dropped");
    return;
  }
  // Works on a copy, so the caller's list does not gain the extra entry.
  std::vector<AnalyticsParam> all = params ? *params : std::vector<AnalyticsParam>{};
  if (valueToSum) all.push_back({"_valueToSum", *valueToSum});
  Host::Current().LogAppEvent(name, all);
}

void AppEvents::ResetForTests() { Sdk() = State{}; }

}  // namespace engine
