/*
 * Holds the one host that calls go to and connects it to the frame loop. Current creates a desktop
 * host when none is set, Use swaps the host and adds the frame hook, and that hook updates the
 * host and then delivers its answers. Pause listeners live in a map of their own, so they outlast
 * a change of host.
 */
#include "engine/host/Host.h"

#include <map>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostAnswers.h"

namespace engine {

namespace {

std::shared_ptr<Host>& Chosen() {
  static std::shared_ptr<Host> host;
  return host;
}

std::map<const void*, std::function<void(bool)>>& PauseListeners() {
  static std::map<const void*, std::function<void(bool)>> listeners;
  return listeners;
}

void DeliverEachFrame() {
  Runtime::AddBeforeUpdateHook("host", [] {
    // Update comes first, so an answer the host posts in it is delivered in the same frame.
    Host::Current().Update(Time::timeAsDouble());
    HostAnswers::Deliver();
  });
}

}  // namespace

Host::Host() {
  static uint64_t made = 0;
  serial_ = ++made;
}

void Host::LogAppEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
  Log::Debug("host", "app event " + std::string(name) + " with " + std::to_string(params.size()) + " parameters");
}

Host& Host::Current() {
  // Also true after Use(nullptr), which is how the default comes back.
  if (!Chosen()) {
    DesktopHostSettings settings;
    if (!AppPaths::Data().empty()) settings.analyticsFile = AppPaths::Data() / "analytics.jsonl";
    Use(std::make_shared<DesktopHost>(std::move(settings)));
  }
  return *Chosen();
}

void Host::Use(std::shared_ptr<Host> host) {
  Chosen() = std::move(host);
  DeliverEachFrame();
}

void Host::ApplicationPaused(bool paused) {
  Current().FocusChanged(!paused);
  auto listeners = PauseListeners();  // a listener may remove itself
  for (auto& [key, listener] : listeners) listener(paused);
}

void Host::AddPauseListener(const void* key, std::function<void(bool)> listener) {
  PauseListeners()[key] = std::move(listener);
}

void Host::RemovePauseListener(const void* key) { PauseListeners().erase(key); }

}  // namespace engine
