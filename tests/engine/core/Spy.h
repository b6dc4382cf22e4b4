#pragma once
// A component that records every lifecycle call it receives, in one log shared by all spies.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testing_support {

inline std::vector<std::string>& SpyLog() {
  static std::vector<std::string> log;
  return log;
}

class Spy : public engine::Component {
  THRONG_COMPONENT(Spy)
 public:
  std::string tag = "spy";
  std::function<void(Spy&)> onUpdate;  // runs inside Update, for mid-frame changes
  std::function<void(Spy&)> onAwake;

 protected:
  void Record(const char* step) { SpyLog().push_back(tag + ":" + step); }
  void Awake() override {
    Record("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    Record("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
};

}  // namespace testing_support
