#pragma once
// The seam to the app that hosts the game (the phone's, or the desktop's own): calls out by
// class and method with typed arguments; the host's text answers come back through HostAnswers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/host/AnalyticsLog.h"
#include "engine/host/HostValue.h"

namespace engine {

class Host {
 public:
  Host();
  virtual ~Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Unique for each host made in this process (an address may be reused, this never is), so
  // bindings made with one host are never taken for another's.
  uint64_t serial() const { return serial_; }

  // Whether the host has this class (dotted name, "com.example.Ads"); a host binds each class
  // once and keeps it, so asking again is cheap.
  virtual bool BindClass(std::string_view className) = 0;

  // Static calls: one returning nothing, one returning a boolean (false when the call failed).
  virtual void CallStatic(std::string_view className, std::string_view method, const HostArgs& args) = 0;
  virtual bool CallStaticBool(std::string_view className, std::string_view method, const HostArgs& args) = 0;
  // A static int field; 0 when the class or field is missing.
  virtual int GetStaticInt(std::string_view className, std::string_view field) = 0;

  // Instances: made empty by the class's no-argument constructor; an empty object when that fails.
  virtual HostObject NewObject(std::string_view className) = 0;
  virtual void CallObject(const HostObject& object, std::string_view method, const HostArgs& args) = 0;
  virtual void ReleaseObject(const HostObject& object) = 0;

  // Instance calls without arguments on the app's current screen (its activity).
  virtual void CallActivity(std::string_view method) = 0;

  // Between frames on the main thread, before answers are delivered: hosts that simulate time
  // (ad fill) move on here. `now` is the game clock, s.
  virtual void Update(double now) { (void)now; }

  // The window lost (false) or regained (true) the player's attention. A desktop host answers as
  // the phone's app does when it goes to the background; a phone's host knows this by itself.
  virtual void FocusChanged(bool focused) { (void)focused; }

  // Where the app-events SDK's events end up on this host (AppEvents).
  virtual void LogAppEvent(std::string_view name, const std::vector<AnalyticsParam>& params);

  // The host every call goes to; a desktop host with default settings until one is chosen.
  static Host& Current();
  // Chooses the host (null: back to the default) and makes sure answers are delivered each frame.
  static void Use(std::shared_ptr<Host> host);

  // The app moved to the background (true) or back (false): the host hears of it, then every
  // pause listener, at once.
  static void ApplicationPaused(bool paused);
  // Pause listeners by key (a component's address, say); adding under a used key replaces it.
  static void AddPauseListener(const void* key, std::function<void(bool)> listener);
  static void RemovePauseListener(const void* key);

 private:
  uint64_t serial_;
};

}  // namespace engine
