/*
 * Checks how the value of the ads option becomes the desktop ad settings: which fill it selects
 * and whether interstitials are filled too.
 */
#include "app/DesktopServices.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"

namespace {

TEST(DesktopServices, ADefaultRunFillsOnlyTheAdsThePlayerChooses) {
  // The first row takes its value from a default Options and differs from "ready" only in leaving
  // interstitials out.
  struct Case {
    std::string ads;
    engine::AdFill fill;
    bool interstitials;
  } cases[] = {
      {app::Options{}.ads, engine::AdFill::Ready, false},
      {"ready", engine::AdFill::Ready, true},
      {"slow", engine::AdFill::Slow, true},
      {"none", engine::AdFill::None, true},
  };
  for (const Case& c : cases) {
    engine::DesktopAdSettings settings = app::AdSettingsFor(c.ads);
    EXPECT_EQ(settings.fill, c.fill) << c.ads;
    EXPECT_EQ(settings.fillInterstitials, c.interstitials) << c.ads;
  }
}

}  // namespace
