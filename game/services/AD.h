#pragma once
// The one door every screen uses for ads; also measures time in the app and between visits to the
// background for analytics.

#include <functional>
#include <string>

#include "game/app/SingletonMono.h"

namespace game {

class AD : public SingletonMono<AD> {
  THRONG_COMPONENT(AD)
 public:
  AD() = default;
  AD(const AD& other) : SingletonMono<AD>(other) {}

  bool CanShowAd(const std::string& tapid);
  void ShowVideo(const std::string& tapid, std::function<void(bool)> callback);
  bool ShowInterstitial(const std::string& tapid, std::function<void(bool)> callback);
  // The host shows a banner once it has loaded; the game never hides it.
  void ShowBanner(const std::string& tapid);
  void LoadVideo(const std::string& tapid);
  void LoadInterstitialAd(const std::string& tapid);
  // The host's Android API level, read once; 0 until read (and on a desktop).
  int AndroidVersion();

  void OnApplicationBackstage(bool ret);
  void OnApplicationPause(bool pause);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  float stayTime = 0;          // game clock at start or the last return from the background, s
  float applicationTime = -1;  // wall-clock seconds since app start at start or the last pause
  int androidSdk = 0;
};

}  // namespace game
