#pragma once
// A host that writes down every call the game makes, as "Class.method(args)", and answers from
// a few settable values; installed for the life of the object.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/host/Host.h"

class RecordingHost final : public engine::Host {
 public:
  std::vector<std::string> calls;
  std::set<std::string> missingClasses;
  std::set<std::string> loadedPlacements;
  int sdkInt = 0;
  // Events as they reached the host's analytics and the app-events SDK: name{parameters}.
  std::vector<std::string> firebaseEvents;
  std::vector<std::string> appEvents;

  bool BindClass(std::string_view className) override {
    calls.push_back("bind " + std::string(className));
    return !missingClasses.contains(std::string(className));
  }
  void CallStatic(std::string_view className, std::string_view method, const engine::HostArgs& args) override {
    Record(std::string(className), method, args);
    const auto* bundle = args.size() == 2 ? std::get_if<engine::HostObject>(&args[1]) : nullptr;
    if (method == "logEvent" && bundle) {
      firebaseEvents.push_back(std::get<std::string>(args[0]) + "{" + bundles[bundle->id] + "}");
    }
  }
  bool CallStaticBool(std::string_view className, std::string_view method, const engine::HostArgs& args) override {
    Record(std::string(className), method, args);
    const auto* id = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    return id && loadedPlacements.contains(*id);
  }
  int GetStaticInt(std::string_view className, std::string_view field) override {
    calls.push_back(std::string(className) + "." + std::string(field));
    return sdkInt;
  }
  engine::HostObject NewObject(std::string_view className) override {
    calls.push_back("new " + std::string(className));
    return {++lastObject, std::string(className)};
  }
  void CallObject(const engine::HostObject& object, std::string_view method, const engine::HostArgs& args) override {
    Record(engine::HostArgText(object), method, args);
    std::string& text = bundles[object.id];
    text += (text.empty() ? "" : ", ") + engine::HostArgsText(args);
  }
  void LogAppEvent(std::string_view name, const std::vector<engine::AnalyticsParam>& params) override {
    std::string text = std::string(name) + "{";
    for (size_t i = 0; i < params.size(); ++i) {
      text += (i ? ", " : "") + params[i].key + "=";
      std::visit([&](const auto& v) { text += engine::HostArgText(v); }, params[i].value);
    }
    appEvents.push_back(text + "}");
  }
  // Forgets what was recorded; objects are numbered from 1 again.
  void Clear() {
    calls.clear();
    firebaseEvents.clear();
    appEvents.clear();
    bundles.clear();
    lastObject = 0;
  }
  void ReleaseObject(const engine::HostObject& object) override {
    calls.push_back("release " + engine::HostArgText(object));
  }
  void CallActivity(std::string_view method) override { Record("activity", method, {}); }

  // The calls other than class bindings, which a host makes once and the game need not repeat.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      if (!c.starts_with("bind ")) out.push_back(c);
    }
    return out;
  }

 private:
  void Record(const std::string& target, std::string_view method, const engine::HostArgs& args) {
    calls.push_back(target + "." + std::string(method) + "(" + engine::HostArgsText(args) + ")");
  }
  int lastObject = 0;
  std::map<int, std::string> bundles;  // what was put into each bundle, in order
};

// Puts a fresh recording host in place and the default one back at the end.
struct UseRecordingHost {
  UseRecordingHost() { engine::Host::Use(host); }
  ~UseRecordingHost() { engine::Host::Use(nullptr); }
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};
