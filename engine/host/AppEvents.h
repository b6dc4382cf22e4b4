#pragma once
// The app-events SDK the game reports to beside the host's analytics: start-up, app activation
// and named events with parameters. Events go to the current host's app-events sink.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/host/AnalyticsLog.h"

namespace engine {

class AppEvents {
 public:
  static bool IsInitialized();
  // Starts the SDK. `onInitComplete` runs between frames once it is up; `onGameShown` when the
  // SDK covers or uncovers the game (never on the desktop).
  static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown);
  static void ActivateApp();
  static void SetAutoLogAppEventsEnabled(bool enabled);
  // `params` null: an event without parameters.
  static void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                          const std::vector<AnalyticsParam>* params);

  // Back to the state before Init (tests build several worlds in one process).
  static void ResetForTests();
};

}  // namespace engine
