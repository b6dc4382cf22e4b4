#pragma once
// The host app of a desktop run: answers every call as the phone's host app would, offline. Ads
// are simulated, analytics go to a local file, vibration to a controller's rumble, API level 0.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/AnalyticsLog.h"
#include "engine/host/DesktopAds.h"
#include "engine/host/DesktopVibrator.h"
#include "engine/host/Host.h"

namespace engine {

struct DesktopHostSettings {
  DesktopAdSettings ads;
  std::shared_ptr<AdViewer> viewer;     // null: every ad is watched to the end at once
  std::shared_ptr<Rumble> rumble;       // null: no vibration
  std::filesystem::path analyticsFile;  // empty: events are only logged
  uintmax_t analyticsMaxBytes = AnalyticsLog::kDefaultMaxBytes;
  // Interstitials the host app loads by itself as soon as the game registers with it.
  std::vector<std::string> hostLoadedInterstitials;
};

class DesktopHost final : public Host {
 public:
  static constexpr const char* kAdClass = "com.zorv.plarionAD";
  static constexpr const char* kFirebaseClass = "com.zorv.firebase.FirebaseHelp";
  static constexpr const char* kMiscClass = "com.zorv.Misc.MiscHelp";
  static constexpr const char* kBundleClass = "android.os.Bundle";
  static constexpr const char* kVersionClass = "android.os.Build$VERSION";

  explicit DesktopHost(DesktopHostSettings settings = {});

  bool BindClass(std::string_view className) override;
  void CallStatic(std::string_view className, std::string_view method, const HostArgs& args) override;
  bool CallStaticBool(std::string_view className, std::string_view method, const HostArgs& args) override;
  int GetStaticInt(std::string_view className, std::string_view field) override;
  HostObject NewObject(std::string_view className) override;
  void CallObject(const HostObject& object, std::string_view method, const HostArgs& args) override;
  void ReleaseObject(const HostObject& object) override;
  void CallActivity(std::string_view method) override;
  void Update(double now) override;
  void FocusChanged(bool focused) override;
  void LogAppEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override;

 private:
  void CallAds(std::string_view method, const HostArgs& args);
  void CallMisc(std::string_view method, const HostArgs& args);
  void LogFirebaseEvent(const HostArgs& args);
  // The answer goes to the object the game registered with `init`; before that there is none.
  void Answer(const std::string& method, std::string text);

  DesktopHostSettings settings;
  DesktopAds ads;
  DesktopVibrator vibrator;
  AnalyticsLog analytics;
  double now = 0;  // game clock at the last update, s
  std::string answerObject, adMethod, backstageMethod, miniGameMethod;
  std::map<int, std::vector<AnalyticsParam>> bundles;
  int nextBundle = 1;
  double miniGameOpenedAt = -1;  // game clock, s; < 0 while the mini-game centre is closed
};

}  // namespace engine
