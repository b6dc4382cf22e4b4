/*
 * Runs a simulated ad from start to result. `RegisterAdOverlay` makes the template loadable,
 * `OverlayAdViewer::Show` builds a copy of it, and `Begin` hands that copy the callback and the
 * countdown. `Update` counts down and redraws, and `Close` turns the time left into an outcome.
 * The stored `done_` doubles as the sign that a result is still owed: whoever reports takes it out
 * first, so the caller hears back once whether the ad is closed or torn down.
 */
#include "content/ui/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/AppPaths.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Translation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTemplates.h"

namespace content {

void AdOverlay::Begin(engine::AdKind kind, std::function<void(engine::AdOutcome)> done) {
  kind_ = kind;
  done_ = std::move(done);
  remaining_ = kind == engine::AdKind::Video ? videoSeconds : interstitialSeconds;
  if (engine::Text* t = title.get()) {
    t->set_source(kind == engine::AdKind::Video ? engine::TrNoop("Sample video ad") : engine::TrNoop("Sample ad"));
  }
  if (engine::Button* button = closeButton.get()) {
    // The listeners hold a handle and not `this`, so a press that arrives after the overlay is
    // gone finds null and does nothing.
    engine::Handle<AdOverlay> self(this);
    button->onClick.AddListener([self] {
      if (AdOverlay* overlay = self.get()) overlay->Close();
    });
  }
  // The back key closes the ad as its close button would; nothing under the ad sees it.
  if (engine::EventSystem* events = engine::EventSystem::current()) {
    engine::Handle<AdOverlay> self(this);
    backListener_ = events->AddBackListener([self] {
      if (AdOverlay* overlay = self.get()) overlay->Close();
      return true;
    });
  }
  // Fills the labels before the first `Update`. With an interstitial time of 0, `Update` returns
  // at once, so this call is what makes the close button usable.
  Show();
}

void AdOverlay::Update() {
  // The step that reaches 0 still gets to `Show` below, which switches to the final texts; later
  // frames stop here.
  if (remaining_ <= 0) return;
  // On the unscaled clock: an ad runs on while the game is held still.
  remaining_ = std::max(0.0f, remaining_ - engine::Time::unscaledDeltaTime());
  Show();
}

void AdOverlay::Show() {
  bool video = kind_ == engine::AdKind::Video;
  // Rounded up so the count doesn't show 0 while time is left: 4.2 s reads 5 and 0.3 s reads 1.
  int seconds = static_cast<int>(std::ceil(remaining_));
  if (engine::Text* t = countdown.get()) {
    if (remaining_ > 0) {
      t->set_text(engine::Tr(video ? engine::TrNoop("Reward in {0}") : engine::TrNoop("Close in {0}"),
                             {std::to_string(seconds)}));
    } else {
      t->set_source(video ? engine::TrNoop("Reward earned!") : "");
    }
  }
  if (engine::Text* label = closeLabel.get()) {
    label->set_source(video && remaining_ > 0 ? engine::TrNoop("Skip (no reward)") : engine::TrNoop("Close"));
  }
  // A video can be skipped at any time at the cost of its reward; an interstitial's button wakes
  // when its time is up.
  if (engine::Button* button = closeButton.get()) button->set_interactable(video || remaining_ <= 0);
}

void AdOverlay::Close() {
  if (!done_) return;
  // Needed besides the disabled button, because the back key calls `Close` directly.
  if (kind_ != engine::AdKind::Video && remaining_ > 0) return;
  Finish(kind_ == engine::AdKind::Video && remaining_ > 0 ? engine::AdOutcome::ClosedEarly
                                                          : engine::AdOutcome::WatchedToEnd);
}

void AdOverlay::Finish(engine::AdOutcome outcome) {
  // Emptied before the object is destroyed, so `OnDestroy` finds no callback and doesn't report
  // `ClosedEarly` on top of this outcome.
  auto done = std::move(done_);
  done_ = nullptr;
  engine::Destroy(&gameObject());
  done(outcome);
}

void AdOverlay::OnDestroy() {
  if (engine::EventSystem* events = engine::EventSystem::current()) events->RemoveBackListener(backListener_);
  // Torn down with the scene while showing: the player left the ad without finishing it.
  if (done_) {
    auto done = std::move(done_);
    done_ = nullptr;
    done(engine::AdOutcome::ClosedEarly);
  }
}

void OverlayAdViewer::Show(engine::AdKind kind, const std::string& placement,
                           std::function<void(engine::AdOutcome)> done) {
  engine::SceneObject* original = engine::Resources::Load("Host/AdOverlay");
  AdOverlay* overlay = nullptr;
  if (original) {
    engine::SceneObject* copy = engine::Instantiate(*original);
    overlay = copy->GetComponent<AdOverlay>();
  }
  // Covers both a template that doesn't load and one that carries no `AdOverlay`.
  if (!overlay) {
    // Better an ad that plays out unseen than a reward the player can never reach.
    engine::Log::Error("host", "the ad overlay is missing; " + placement + " counts as watched");
    done(engine::AdOutcome::WatchedToEnd);
    return;
  }
  overlay->Begin(kind, std::move(done));
}

void RegisterAdOverlay() {
  engine::UiTemplates::RegisterComponent("AdOverlay", [](engine::SceneObject& o, engine::TemplateFields& f) {
    auto* overlay = o.AddComponent<AdOverlay>();
    f.Reference("title", overlay->title);
    f.Reference("countdown", overlay->countdown);
    f.Reference("closeButton", overlay->closeButton);
    f.Reference("closeLabel", overlay->closeLabel);
    f.Read("videoSeconds", overlay->videoSeconds);
    f.Read("interstitialSeconds", overlay->interstitialSeconds);
  });
  engine::UiTemplates::RegisterFolder(engine::AppPaths::Asset("ui/Host"), "Host/");
}

}  // namespace content
