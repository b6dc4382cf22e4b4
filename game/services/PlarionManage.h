#pragma once
// Talks to the host's ad class: registers the game's answer methods, loads and shows ads, keeps one
// pending result per placement, turns the host's answers into results and reloads ads after they close.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/host/HostMessageTarget.h"
#include "game/services/HostClass.h"

namespace game {

class PlarionManage : public engine::Component, public engine::HostMessageTarget {
  THRONG_COMPONENT(PlarionManage)
 public:
  enum ADType { Banner = 0, Interstitia = 1, Video = 2 };
  enum Event { Loaded = 0, Error = 1, Clicked = 2, LoggingImpression = 3, Close = 4, VideoReward = 5, None = 6 };
  using Callback = std::function<void(bool)>;

  // Every placement the game uses; answers for any other are dropped.
  static constexpr std::array<std::string_view, 11> kPlacements = {"8_266", "8_267", "8_268", "8_269", "8_270", "8_271",
                                                                   "8_300", "8_301", "8_303", "8_304", "8_337"};
  static constexpr std::string_view separator = "##";

  static PlarionManage* Instance() { return instance.get(); }

  bool debug = false;  // passed to the host at start-up
  bool IsShowing = false;
  float LastCloseTime = 0;  // game clock at the last close, s
  std::function<void(bool)> OnApplicationBackstageEvent;

  void Init();
  void AddAutoLoaded(const std::string& tapId, ADType type);
  void LoadBannerAd(const std::string& tapId);
  void LoadVideoAd(const std::string& tapId);
  void LoadInterstitialAd(const std::string& tapId);
  bool IsLoaded(const std::string& tapId);
  void ShowVideoAd(const std::string& tapId, Callback callback);
  void ShowInterstitialAd(const std::string& tapId, Callback callback);
  void OpenQelGame();
  void CloseQelGame();

  // The host's answers.
  void OnMessage(const std::string& msg);
  void OnApplicationBackstage(const std::string& info);
  void OnQelGameBackCall(const std::string& info);
  bool ReceiveHostMessage(std::string_view method, const std::string& text) override;

  static const char* EventName(int event);

 protected:
  void Awake() override;

 private:
  void CallAdClass(const char* method, const std::string& tapId);
  void Show(const char* method, const std::string& tapId, Callback callback);

  static inline engine::Handle<PlarionManage> instance;
  HostClass PlarionAD{"com.zorv.plarionAD", "com.zorv.plarionAD don`t find!"};
  std::map<std::string, Callback> videoCallback;
  std::vector<std::string> autoVideoLoad;
  std::vector<std::string> autoInterstitialLoad;
  std::string showingTapId;  // the placement of the last show request, while IsShowing
};

}  // namespace game
