/*
 * Checks how DesktopAds answers requests to load and show ads, on a clock whose times the tests
 * pass in. Load starts a fill, a later Update completes it, and Show hands a filled video or
 * interstitial to the viewer, which keeps it until the test calls Leave. Answers are texts made of
 * the placement, a number and at times a reason, joined by "##"; the Ads helper collects them in
 * the order they arrive.
 */
#include "engine/host/DesktopAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AdFill;
using engine::AdKind;
using engine::AdOutcome;
using engine::DesktopAds;
using Texts = std::vector<std::string>;

namespace {

// Holds each ad on screen until the test lets the player leave it.
class HeldViewer final : public engine::AdViewer {
 public:
  void Show(AdKind, const std::string&, std::function<void(AdOutcome)> done) override { leave = std::move(done); }
  // Needs an ad on screen, since calling an empty function throws. The callback is taken out and
  // the member cleared before the call, so a Show made from inside it could store a new callback
  // without losing it.
  void Leave(AdOutcome outcome) {
    auto done = std::move(leave);
    leave = nullptr;
    done(outcome);
  }
  std::function<void(AdOutcome)> leave;
};

// Members are built in the order declared: viewer and answers must come before ads, which is given
// both. The callback captures this, so an Ads must stay where it was made.
struct Ads {
  explicit Ads(AdFill fill) : Ads(engine::DesktopAdSettings{fill, 1.0, 8.0}) {}
  explicit Ads(engine::DesktopAdSettings settings)
      : ads(settings, viewer, [this](std::string text) { answers.push_back(text); }) {}
  std::shared_ptr<HeldViewer> viewer = std::make_shared<HeldViewer>();
  Texts answers;
  DesktopAds ads;
};

TEST(DesktopAds, FillModesAnswerAsAPhoneWould) {
  struct Case {
    AdFill fill;
    double at;  // s after the request
    bool ready;
    Texts answers;
  } cases[] = {
      {AdFill::Ready, 0.99, false, {}}, {AdFill::Ready, 1.0, true, {"v##0"}},
      {AdFill::Slow, 1.0, false, {}},   {AdFill::Slow, 8.0, true, {"v##0"}},
      {AdFill::None, 0.5, false, {}},   {AdFill::None, 1.0, false, {"v##1##no fill"}},
  };
  for (const Case& c : cases) {
    Ads a(c.fill);
    a.ads.Load(AdKind::Video, "v", 10);
    a.ads.Load(AdKind::Video, "v", 10.5);  // asked again while filling: one fill
    // For Ready at 1.0 this is time 11, one second after the first request. Had the request at
    // 10.5 started the wait again, nothing would be ready before 11.5. The second Update must not
    // repeat the answer.
    a.ads.Update(10 + c.at);
    a.ads.Update(10 + c.at);
    EXPECT_EQ(a.ads.IsLoaded("v"), c.ready) << static_cast<int>(c.fill) << " at " << c.at;
    EXPECT_EQ(a.answers, c.answers) << static_cast<int>(c.fill) << " at " << c.at;
  }
}

TEST(DesktopAds, WithoutInterstitialsOnlyTheInterstitialRequestsFail) {
  Ads a(engine::DesktopAdSettings{AdFill::Ready, 1.0, 8.0, false});
  a.ads.Load(AdKind::Interstitial, "i", 0);
  a.ads.Load(AdKind::Video, "v", 0);
  a.ads.Load(AdKind::Banner, "b", 0);
  a.ads.Update(1);
  EXPECT_FALSE(a.ads.IsLoaded("i"));
  EXPECT_TRUE(a.ads.IsLoaded("v"));
  // The requests went out as i, v, b but are answered as b, i, v, so the comparison also fixes the
  // order within one Update. A filled banner shows at once, hence its 3 right after its 0.
  EXPECT_EQ(a.answers, (Texts{"b##0", "b##3", "i##1##no fill", "v##0"}));
  a.answers.clear();
  a.ads.Show(AdKind::Interstitial, "i");
  EXPECT_EQ(a.answers, (Texts{"i##1##not ready"})) << "a show regardless fails at once";
  EXPECT_FALSE(a.viewer->leave) << "nothing went on screen";
  a.ads.Load(AdKind::Interstitial, "i", 2);
  a.ads.Update(3);
  EXPECT_FALSE(a.ads.IsLoaded("i")) << "asked again, it fails again";
}

TEST(DesktopAds, ShowingAnswersWithTheEventsOfHowThePlayerLeft) {
  struct Case {
    AdKind kind;
    AdOutcome outcome;
    Texts answers;
  } cases[] = {
      {AdKind::Video, AdOutcome::WatchedToEnd, {"p##3", "p##5", "p##4"}},
      {AdKind::Video, AdOutcome::ClosedEarly, {"p##3", "p##4"}},
      {AdKind::Interstitial, AdOutcome::WatchedToEnd, {"p##3", "p##4"}},
  };
  for (const Case& c : cases) {
    Ads a(AdFill::Ready);
    a.ads.Load(c.kind, "p", 0);
    a.ads.Update(1);
    // Drops the answer to the fill, so that only the events of the showing are compared. Of these,
    // 5 appears only for a video watched to the end, between 3 and 4.
    a.answers.clear();
    a.ads.Show(c.kind, "p");
    EXPECT_FALSE(a.ads.IsLoaded("p")) << "on screen";
    a.viewer->Leave(c.outcome);
    EXPECT_EQ(a.answers, c.answers);
    EXPECT_FALSE(a.ads.IsLoaded("p")) << "shown once; the game loads the next";
  }
}

TEST(DesktopAds, AShowBeforeTheFillFailsAndABannerShowsOnceFilled) {
  Ads a(AdFill::Ready);
  a.ads.Show(AdKind::Video, "v");
  a.ads.Load(AdKind::Banner, "b", 0);
  a.ads.Update(1);
  EXPECT_EQ(a.answers, (Texts{"v##1##not ready", "b##0", "b##3"}));
  EXPECT_FALSE(a.viewer->leave) << "nothing went on screen";
}

}  // namespace
