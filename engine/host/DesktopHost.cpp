/*
 * Stands in for the phone's host app by matching class names, method names and argument types,
 * then passing the call to the ads, the vibrator or the analytics log. A call that matches nothing
 * is logged by BadCall and has no other effect. Answers travel back through HostAnswers to the
 * object and methods the game has registered, so the ad class's "init" has to come before any
 * answer can be delivered. Update sets the game time that calls use until the next one.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/host/HostAnswers.h"

namespace engine {

namespace {

// The argument at `index` when it has type T; null otherwise.
template <class T>
const T* Arg(const HostArgs& args, size_t index) {
  // The type must match exactly, with no numeric conversion: an int32_t argument is not found as
  // int64_t.
  return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

void BadCall(std::string_view className, std::string_view method, const HostArgs& args) {
  Log::Warning("host", "desktop host has no " + std::string(className) + "." + std::string(method) + "(" +
                           HostArgsText(args) + ")");
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings s)
    : settings(std::move(s)),
      ads(settings.ads, settings.viewer, [this](std::string text) { Answer(adMethod, std::move(text)); }),
      vibrator(settings.rumble),
      analytics(settings.analyticsFile, settings.analyticsMaxBytes) {}

bool DesktopHost::BindClass(std::string_view className) {
  for (const char* known : {kAdClass, kFirebaseClass, kMiscClass, kBundleClass, kVersionClass}) {
    if (className == known) return true;
  }
  return false;
}

void DesktopHost::Answer(const std::string& method, std::string text) {
  // Both the object and the method name are needed. The method names arrive in separate calls, so
  // one kind of answer can be deliverable while another is still only logged.
  if (answerObject.empty() || method.empty()) {
    Log::Debug("host", "no one registered for " + text);
    return;
  }
  HostAnswers::Post(answerObject, method, std::move(text));
}

void DesktopHost::CallStatic(std::string_view className, std::string_view method, const HostArgs& args) {
  if (className == kAdClass) {
    CallAds(method, args);
  } else if (className == kMiscClass) {
    CallMisc(method, args);
  } else if (className == kFirebaseClass && method == "init") {
    Log::Info("host", "analytics go to " + (analytics.file().empty() ? "the log" : analytics.file().string()));
  } else if (className == kFirebaseClass && method == "logEvent") {
    LogFirebaseEvent(args);
  } else {
    BadCall(className, method, args);
  }
}

void DesktopHost::CallAds(std::string_view method, const HostArgs& args) {
  const std::string* text = Arg<std::string>(args, 0);
  // The third argument is checked for its type but its value is not used.
  if (method == "init" && args.size() == 3 && text && Arg<std::string>(args, 1) && Arg<bool>(args, 2)) {
    answerObject = *text;
    adMethod = *Arg<std::string>(args, 1);
    // Starting these loads here means their results come after the answer object is known. A
    // repeated "init" leaves placements that are not idle as they are.
    for (const std::string& id : settings.hostLoadedInterstitials) ads.Load(AdKind::Interstitial, id, now);
  } else if (method == "SetApplicationPause" && args.size() == 1 && text) {
    // Just stores the name that FocusChanged answers to later.
    backstageMethod = *text;
  } else if (method == "SetQelGameFunc" && args.size() == 1 && text) {
    miniGameMethod = *text;
  } else if (args.size() == 1 && text && method == "loadBannerAd") {
    ads.Load(AdKind::Banner, *text, now);
  } else if (args.size() == 1 && text && method == "loadVideoAd") {
    ads.Load(AdKind::Video, *text, now);
  } else if (args.size() == 1 && text && method == "loadInterstitialAd") {
    ads.Load(AdKind::Interstitial, *text, now);
  } else if (args.size() == 1 && text && method == "showVideoAd") {
    ads.Show(AdKind::Video, *text);
  } else if (args.size() == 1 && text && method == "showInterstitialAd") {
    ads.Show(AdKind::Interstitial, *text);
  } else {
    BadCall(kAdClass, method, args);
  }
}

void DesktopHost::CallMisc(std::string_view method, const HostArgs& args) {
  // The duration must arrive as int64_t; any other type ends in BadCall.
  if (method == "Vibrator" && args.size() == 1 && Arg<int64_t>(args, 0)) {
    vibrator.Vibrate(*Arg<int64_t>(args, 0));
  } else if (method == "ContinueVibrator" && args.size() == 2 && Arg<std::vector<int64_t>>(args, 0) &&
             Arg<int32_t>(args, 1)) {
    vibrator.Pattern(*Arg<std::vector<int64_t>>(args, 0), *Arg<int32_t>(args, 1), now);
  } else if (method == "CancelVibrator" && args.empty()) {
    vibrator.Cancel();
  } else {
    BadCall(kMiscClass, method, args);
  }
}

bool DesktopHost::CallStaticBool(std::string_view className, std::string_view method, const HostArgs& args) {
  if (className == kAdClass && method == "isLoaded" && args.size() == 1 && Arg<std::string>(args, 0)) {
    return ads.IsLoaded(*Arg<std::string>(args, 0));
  }
  BadCall(className, method, args);
  // An unknown question gets the same answer as an ad that is not loaded.
  return false;
}

int DesktopHost::GetStaticInt(std::string_view className, std::string_view field) {
  // A desktop is no Android device: API level 0.
  if (className != kVersionClass || field != "SDK_INT") BadCall(className, field, {});
  return 0;
}

HostObject DesktopHost::NewObject(std::string_view className) {
  if (className != kBundleClass) {
    BadCall(className, "<init>", {});
    return {};
  }
  int id = nextBundle++;
  // Creates the empty entry at once, so an event whose bundle was given no values is still found
  // and logged. Ids count upwards and are not reused after a release, so an old handle does not
  // reach a newer bundle.
  bundles[id];
  return {id, kBundleClass};
}

void DesktopHost::CallObject(const HostObject& object, std::string_view method, const HostArgs& args) {
  auto bundle = bundles.find(object.id);
  const std::string* key = Arg<std::string>(args, 0);
  if (bundle == bundles.end() || args.size() != 2 || !key) {
    BadCall(object.className, method, args);
    return;
  }
  // The 0 is a placeholder, replaced below once method and value type agree; a mismatch returns
  // before the bundle is touched.
  AnalyticsParam param{*key, 0};
  if (method == "putInt" && Arg<int32_t>(args, 1)) {
    param.value = *Arg<int32_t>(args, 1);
  } else if (method == "putFloat" && Arg<float>(args, 1)) {
    param.value = *Arg<float>(args, 1);
  } else if (method == "putString" && Arg<std::string>(args, 1)) {
    param.value = *Arg<std::string>(args, 1);
  } else {
    BadCall(object.className, method, args);
    return;
  }
  // A bundle holds one value per key; putting a key again replaces it.
  auto& params = bundle->second;
  // Replacing in place keeps the key's original position in the list.
  auto same = std::find_if(params.begin(), params.end(), [&](const AnalyticsParam& p) { return p.key == *key; });
  if (same != params.end()) {
    *same = std::move(param);
  } else {
    params.push_back(std::move(param));
  }
}

// Releasing an unknown id does nothing. A bundle can go as soon as its event is logged, because
// Append has turned the values into text by the time it returns.
void DesktopHost::ReleaseObject(const HostObject& object) { bundles.erase(object.id); }

void DesktopHost::LogFirebaseEvent(const HostArgs& args) {
  const std::string* name = Arg<std::string>(args, 0);
  const HostObject* bundle = Arg<HostObject>(args, 1);
  // A missing or wrongly typed bundle becomes end(), so the single test below covers it along with
  // an id that was already released.
  auto params = bundle ? bundles.find(bundle->id) : bundles.end();
  if (args.size() != 2 || !name || params == bundles.end()) {
    BadCall(kFirebaseClass, "logEvent", args);
    return;
  }
  analytics.Append("firebase", *name, params->second);
}

void DesktopHost::LogAppEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
  analytics.Append("appevents", name, params);
}

void DesktopHost::CallActivity(std::string_view method) {
  if (method == "openQelGame") {
    // Opening an open centre keeps the first start time, so the play time is not cut short.
    if (miniGameOpenedAt < 0) miniGameOpenedAt = now;
  } else if (method == "closeQelGame") {
    if (miniGameOpenedAt < 0) return;
    // The desktop's mini-game centre holds one game, played for as long as the centre was open.
    int seconds = static_cast<int>(now - miniGameOpenedAt);
    miniGameOpenedAt = -1;
    Answer(miniGameMethod, "PlayTime##desktop##" + std::to_string(seconds));
  } else {
    BadCall("activity", method, {});
  }
}

void DesktopHost::Update(double time) {
  // Stored first, so requests made before the next update are timed from this moment.
  now = time;
  ads.Update(now);
  vibrator.Update(now);
}

// The text says whether the game went to the background, the reverse of `focused`: losing focus
// sends "true".
void DesktopHost::FocusChanged(bool focused) { Answer(backstageMethod, focused ? "false" : "true"); }

}  // namespace engine
