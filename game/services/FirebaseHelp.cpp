/*
 * Wraps the host's analytics class and the parameter bundle each event carries. A caller fills an
 * EventParameter and hands it to LogEvent, which passes the host object on. Init and LogEvent
 * share one HostClass, so a missing class is reported once per host and the calls are skipped.
 */
#include "game/services/FirebaseHelp.h"

#include "engine/host/Host.h"

namespace game::FirebaseHelp {

namespace {
constexpr const char* kBundle = "android.os.Bundle";
}

// The handle may come back empty; the setters then do nothing and LogEvent drops the event.
EventParameter::EventParameter() : bundle(engine::Host::Current().NewObject(kBundle)) {}

EventParameter::~EventParameter() {
  if (bundle) engine::Host::Current().ReleaseObject(bundle);
}

void EventParameter::SetInt(const std::string& name, int value) {
  if (bundle) engine::Host::Current().CallObject(bundle, "putInt", {name, static_cast<int32_t>(value)});
}

void EventParameter::SetString(const std::string& name, const std::string& value) {
  if (bundle) engine::Host::Current().CallObject(bundle, "putString", {name, value});
}

void EventParameter::SetFloat(const std::string& name, float value) {
  if (bundle) engine::Host::Current().CallObject(bundle, "putFloat", {name, value});
}

HostClass& Analytics::Class() {
  static HostClass firebase("com.zorv.firebase.FirebaseHelp", "com.zorv.firebase.FirebaseHelp don`t find!");
  return firebase;
}

void Analytics::Init() {
  if (Class().Bind()) engine::Host::Current().CallStatic(Class().Name(), "init", {});
}

void Analytics::LogEvent(const std::string& name, const EventParameter& parameter) {
  // A bundle the host could not make is no event the host can take.
  if (!parameter.Object() || !Class().Bind()) return;
  engine::Host::Current().CallStatic(Class().Name(), "logEvent", {name, parameter.Object()});
}

void Analytics::LogEvent(const std::string& name) {
  // Must outlive the call below, since its destructor releases the host object.
  EventParameter empty;
  LogEvent(name, empty);
}

}  // namespace game::FirebaseHelp
