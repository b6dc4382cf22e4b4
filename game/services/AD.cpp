/*
 * Passes ad requests on to the ad manager and measures play time in two separate ways. Time
 * between background switches, on the engine clock, goes into the exit event; time between pauses,
 * on the Util clock, is added to the player's data. Both counts begin in Start.
 */
#include "game/services/AD.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "game/app/Util.h"
#include "game/data/PlayerData.h"
#include "game/services/Analytics.h"
#include "game/services/PlarionManage.h"

namespace game {

namespace {

// Looked up anew for each request, so callers must handle null; the warning is logged here once
// for all of them.
PlarionManage* Manager() {
  PlarionManage* manager = PlarionManage::Instance();
  if (!manager) engine::Log::Warning("host", "no ad manager in the scene");
  return manager;
}

}  // namespace

void AD::Awake() {
  SingletonMono<AD>::Awake();
  engine::Host::AddPauseListener(this, [this](bool pause) { OnApplicationPause(pause); });
}

// The listener registered in Awake captures a raw this, so it has to go before the object does.
void AD::OnDestroy() { engine::Host::RemovePauseListener(this); }

void AD::Start() {
  if (PlarionManage* manager = Manager()) {
    // The manager may outlive this object; the handle turns a late call into a no-op.
    manager->OnApplicationBackstageEvent = [self = engine::Handle<AD>(this)](bool ret) {
      if (AD* ad = self.get()) ad->OnApplicationBackstage(ret);
    };
  }
  stayTime = engine::Time::time();
  applicationTime = Util::GetCurrentTime();
}

bool AD::CanShowAd(const std::string& tapid) {
  PlarionManage* manager = Manager();
  return manager && manager->IsLoaded(tapid);
}

void AD::ShowVideo(const std::string& tapid, std::function<void(bool)> callback) {
  if (PlarionManage* manager = Manager()) manager->ShowVideoAd(tapid, std::move(callback));
}

bool AD::ShowInterstitial(const std::string& tapid, std::function<void(bool)> callback) {
  if (PlarionManage* manager = Manager()) manager->ShowInterstitialAd(tapid, std::move(callback));
  return true;
}

void AD::ShowBanner(const std::string& tapid) {
  if (PlarionManage* manager = Manager()) manager->LoadBannerAd(tapid);
}

void AD::LoadVideo(const std::string& tapid) {
  if (PlarionManage* manager = Manager()) manager->LoadVideoAd(tapid);
}

void AD::LoadInterstitialAd(const std::string& tapid) {
  if (PlarionManage* manager = Manager()) manager->LoadInterstitialAd(tapid);
}

int AD::AndroidVersion() {
  // Zero means not read yet, so the host is asked only until it gives a nonzero value.
  if (androidSdk == 0) androidSdk = engine::Host::Current().GetStaticInt("android.os.Build$VERSION", "SDK_INT");
  return androidSdk;
}

void AD::OnApplicationBackstage(bool ret) {
  if (ret) {
    PlayerData& data = PlayerData::Instance();
    // Leaving at 100.0 after a start at 12.5 reports 87 seconds, the fraction being cut off.
    Analytics::GameExitEvent(data.GetInstallDay(), static_cast<int>(engine::Time::time() - stayTime),
                             data.GetGoldNum());
  } else {
    stayTime = engine::Time::time();
  }
}

void AD::OnApplicationPause(bool pause) {
  if (!pause) return;  // the time spent away is counted at the next pause
  float now = Util::GetCurrentTime();
  // Before the first frame there is no start to count from yet.
  if (applicationTime >= 0) PlayerData::Instance().AddYesterdayAplicationTime(now - applicationTime, false);
  // Each pause becomes the start of the next span: from a start of 100, pauses at 160 and 400 add
  // 60 and then 240.
  applicationTime = now;
}

}  // namespace game
