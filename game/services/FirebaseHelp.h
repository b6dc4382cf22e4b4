#pragma once
// The host's analytics class and its parameter bundle.

#include <string>

#include "engine/host/HostValue.h"
#include "game/services/HostClass.h"

namespace game::FirebaseHelp {

// One host parameter bundle, made empty; released with this object.
class EventParameter {
 public:
  EventParameter();
  ~EventParameter();
  EventParameter(const EventParameter&) = delete;
  EventParameter& operator=(const EventParameter&) = delete;

  void SetInt(const std::string& name, int value);
  void SetString(const std::string& name, const std::string& value);
  void SetFloat(const std::string& name, float value);
  const engine::HostObject& Object() const { return bundle; }

 private:
  engine::HostObject bundle;
};

class Analytics {
 public:
  static void Init();
  static void LogEvent(const std::string& name, const EventParameter& parameter);
  // With an empty bundle.
  static void LogEvent(const std::string& name);

 private:
  static HostClass& Class();
};

}  // namespace game::FirebaseHelp
