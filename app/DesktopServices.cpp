#include "app/DesktopServices.h"

#include <memory>

#include "content/ui/AdOverlay.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostAnswers.h"
#include "engine/host/SdlRumble.h"

namespace app {

namespace {
bool inBackground = false;
}

engine::DesktopAdSettings AdSettingsFor(const std::string& ads) {
  engine::DesktopAdSettings settings;
  settings.fill = ads == "none" ? engine::AdFill::None : ads == "slow" ? engine::AdFill::Slow : engine::AdFill::Ready;
  // A desktop has no ad network: an interstitial would interrupt the player for nothing. The game
  // still asks for one, as on a phone, and goes on when none is ready; a video is the player's choice.
  settings.fillInterstitials = ads != "videos";
  return settings;
}

void UseDesktopHost(const Options& options, const std::filesystem::path& dataDir) {
  engine::DesktopHostSettings settings;
  settings.ads = AdSettingsFor(options.ads);
  if (!dataDir.empty()) settings.analyticsFile = dataDir / "analytics.jsonl";
  // A headless run touches no devices; in a window a game controller's rumble is the vibrator.
  if (!options.headless) settings.rumble = std::make_shared<engine::SdlRumble>();
  // In a window an ad is seen and can be skipped; headless runs watch every one to the end at once,
  // and so do recorded and replayed runs, whose ads must end the same way in both, and autoplayed
  // ones, whose bot presses no ad's close button.
  if (!options.headless && !options.autoplay && options.record.empty() && options.replay.empty()) {
    content::RegisterAdOverlay();
    settings.viewer = std::make_shared<content::OverlayAdViewer>();
  }
  // The phone's host app loads the start-up interstitial by itself.
  settings.hostLoadedInterstitials = {"8_266"};
  engine::Host::Use(std::make_shared<engine::DesktopHost>(std::move(settings)));
  inBackground = false;
}

void SetInBackground(bool background) {
  if (background == inBackground) return;
  inBackground = background;
  engine::Host::ApplicationPaused(background);
  engine::HostAnswers::Deliver();
}

void EndDesktopRun() { SetInBackground(true); }

}  // namespace app
