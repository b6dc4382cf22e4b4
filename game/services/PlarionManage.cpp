/*
 * Drives the ads through the host's ad class and turns its text answers back into game results.
 * Awake registers this object's answer methods and requests the first ads; a show stores its
 * callback by placement, and ReceiveHostMessage later routes the host's answer to OnMessage, which
 * parses and logs it, drops unknown placements and settles the callback. IsShowing and
 * showingTapId tell a failed show from a failed load, since both arrive as Error. A stored
 * callback runs at most once, because it is removed before it is called.
 */
#include "game/services/PlarionManage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "game/data/PlayerData.h"
#include "game/services/Analytics.h"
#include "game/services/HostAnswerParser.h"

namespace game {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool IsKnownPlacement(const std::string& id) {
  return std::find(PlarionManage::kPlacements.begin(), PlarionManage::kPlacements.end(), id) !=
         PlarionManage::kPlacements.end();
}

// Enough of a damaged answer to recognise it in the log, not the whole of a flood.
std::string Excerpt(const std::string& text) { return text.size() <= 80 ? text : text.substr(0, 80) + "..."; }

}  // namespace

// Gives nullptr for a number outside the enum; OnMessage then logs the bare number, so an
// unfamiliar event can still be recognised.
const char* PlarionManage::EventName(int event) {
  switch (event) {
    case Loaded: return "Loaded";
    case Error: return "Error";
    case Clicked: return "Clicked";
    case LoggingImpression: return "LoggingImpression";
    case Close: return "Close";
    case VideoReward: return "VideoReward";
    case None: return "None";
    default: return nullptr;
  }
}

void PlarionManage::Awake() {
  instance = this;
  Init();
  // The two lists differ: the first is reloaded after a close, the second is requested right now.
  // So 8_271 is not requested here, and 8_303 is requested here but not again when it closes.
  for (const char* id : {"8_271", "8_270", "8_300", "8_301"}) AddAutoLoaded(id, Video);
  for (const char* id : {"8_270", "8_300", "8_301", "8_303"}) LoadVideoAd(id);
}

void PlarionManage::Init() {
  if (!PlarionAD.Bind()) return;
  engine::Host& host = engine::Host::Current();
  // The host is given this object's name and the method names to answer with. The three names must
  // match the strings compared in ReceiveHostMessage, or the answers are refused there.
  host.CallStatic(PlarionAD.Name(), "init", {gameObject().name(), std::string("OnMessage"), debug});
  host.CallStatic(PlarionAD.Name(), "SetApplicationPause", {std::string("OnApplicationBackstage")});
  host.CallStatic(PlarionAD.Name(), "SetQelGameFunc", {std::string("OnQelGameBackCall")});
}

void PlarionManage::AddAutoLoaded(const std::string& tapId, ADType type) {
  // Banners have no reload list, so a Banner placement leaves the pointer null and is ignored. A
  // placement already listed is not added twice.
  std::vector<std::string>* list = type == Interstitia ? &autoInterstitialLoad
                                   : type == Video     ? &autoVideoLoad
                                                       : nullptr;
  if (list && !Contains(*list, tapId)) list->push_back(tapId);
}

void PlarionManage::CallAdClass(const char* method, const std::string& tapId) {
  if (PlarionAD.Bind()) engine::Host::Current().CallStatic(PlarionAD.Name(), method, {tapId});
}

void PlarionManage::LoadBannerAd(const std::string& tapId) { CallAdClass("loadBannerAd", tapId); }
void PlarionManage::LoadVideoAd(const std::string& tapId) { CallAdClass("loadVideoAd", tapId); }
void PlarionManage::LoadInterstitialAd(const std::string& tapId) { CallAdClass("loadInterstitialAd", tapId); }

bool PlarionManage::IsLoaded(const std::string& tapId) {
  // Also false when the host lacks the ad class, since the && stops before the call.
  return PlarionAD.Bind() && engine::Host::Current().CallStaticBool(PlarionAD.Name(), "isLoaded", {tapId});
}

// The callback is stored under its placement before the host is called, so the answer can find it.
// showingTapId holds just the latest show request, and OnMessage compares Error answers with it.
void PlarionManage::Show(const char* method, const std::string& tapId, Callback callback) {
  videoCallback[tapId] = std::move(callback);  // replaces a result still pending for the placement
  CallAdClass(method, tapId);
  IsShowing = true;
  showingTapId = tapId;
}

void PlarionManage::ShowVideoAd(const std::string& tapId, Callback callback) {
  Show("showVideoAd", tapId, std::move(callback));
}

void PlarionManage::ShowInterstitialAd(const std::string& tapId, Callback callback) {
  Show("showInterstitialAd", tapId, std::move(callback));
}

// These two go to the host's activity, not to the ad class, so they need no Bind.
void PlarionManage::OpenQelGame() { engine::Host::Current().CallActivity("openQelGame"); }
void PlarionManage::CloseQelGame() { engine::Host::Current().CallActivity("closeQelGame"); }

bool PlarionManage::ReceiveHostMessage(std::string_view method, const std::string& text) {
  if (method == "OnMessage") {
    OnMessage(text);
  } else if (method == "OnApplicationBackstage") {
    OnApplicationBackstage(text);
  } else if (method == "OnQelGameBackCall") {
    OnQelGameBackCall(text);
  } else {
    return false;
  }
  return true;
}

void PlarionManage::OnMessage(const std::string& msg) {
  AdAnswer answer = ParseAdAnswer(msg);
  if (!answer.usable) {
    engine::Log::Warning("host", "ad answer dropped, " + answer.problem + ": " + Excerpt(msg));
    return;
  }
  const char* name = EventName(answer.event);
  // Loads, shows and closes are the ad's ordinary course. A load that found no ad is the network's news
  // (on a desktop, interstitials never fill): a warning. Only a show that failed on screen is an error.
  const bool showFailed = answer.event == Error && IsShowing && answer.tapId == showingTapId;
  // showFailed has to be worked out before the switch below, which clears IsShowing for that same
  // Error answer.
  const engine::LogLevel level = showFailed              ? engine::LogLevel::Error
                                 : answer.event == Error ? engine::LogLevel::Warning
                                                         : engine::LogLevel::Info;
  engine::Log::Write(level, "game",
                     "tapId : " + answer.tapId + "  ev: " + (name ? name : std::to_string(answer.event)) +
                         "  other:" + answer.other + "\n" + msg);
  // Checked after the logging, so an answer for an unlisted placement still leaves its text in the
  // log but changes no state.
  if (!IsKnownPlacement(answer.tapId)) {
    engine::Log::Warning("host", "ad answer for unknown placement \"" + Excerpt(answer.tapId) + "\" dropped");
    return;
  }
  bool result = false;
  switch (answer.event) {
    case Error:
      // A show that failed leaves nothing on screen.
      if (IsShowing && answer.tapId == showingTapId) IsShowing = false;
      break;
    // The reward settles the callback with true and removes it, so a Close that follows finds
    // nothing pending and just reloads the ad and ends the show. A Close with no reward before it
    // settles the callback with false.
    case VideoReward: result = true; break;
    case Close:
      // Interstitials are checked first, so a placement on both lists is reloaded as an
      // interstitial.
      if (Contains(autoInterstitialLoad, answer.tapId)) {
        LoadInterstitialAd(answer.tapId);
      } else if (Contains(autoVideoLoad, answer.tapId)) {
        LoadVideoAd(answer.tapId);
      }
      IsShowing = false;
      LastCloseTime = engine::Time::time();
      break;
    // Loaded, Clicked, LoggingImpression, None and unlisted numbers end here, which keeps the
    // callback pending for the answer that settles it.
    default: return;
  }
  auto pending = videoCallback.find(answer.tapId);
  if (pending == videoCallback.end()) return;
  // Removed before the call: the callback may ask for the next ad of the same placement.
  Callback callback = std::move(pending->second);
  videoCallback.erase(pending);
  // Calling an empty std::function throws, so a show requested without a callback is passed over.
  if (callback) callback(result);
}

void PlarionManage::OnApplicationBackstage(const std::string& info) {
  std::optional<bool> background = ParseBackstageAnswer(info);
  // Tests whether the text could be read, not its value: "false" parses to a present false and
  // must still reach the event.
  if (!background) {
    engine::Log::Warning("host", "background answer dropped: " + Excerpt(info));
    return;
  }
  if (OnApplicationBackstageEvent) OnApplicationBackstageEvent(*background);
}

void PlarionManage::OnQelGameBackCall(const std::string& info) {
  MiniGameAnswer answer = ParseMiniGameAnswer(info);
  int installDay = PlayerData::Instance().GetInstallDay();
  switch (answer.kind) {
    case MiniGameAnswer::Kind::Click: Analytics::GameH5ClickGame(answer.gameName, installDay); break;
    case MiniGameAnswer::Kind::PlayTime: Analytics::GameH5GameOver(answer.gameId, answer.seconds, installDay); break;
    case MiniGameAnswer::Kind::Ignored: break;
    case MiniGameAnswer::Kind::Malformed:
      engine::Log::Warning("host", "mini-game answer dropped: " + Excerpt(info));
      break;
  }
}

}  // namespace game
