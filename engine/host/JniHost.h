#pragma once
// The phone's host app over JNI: its Java classes bound once and kept, called with the exact
// signatures the arguments spell; answers come back through a native method registered on the
// bridge class, from any Java thread.

#include <jni.h>

#include <map>
#include <string>

#include "engine/host/Host.h"

namespace engine {

class JniHost final : public Host {
 public:
  // The Java side of the answer path: its `static native void send(String objectName, String
  // method, String text)` is what the host app calls.
  static constexpr const char* kAnswerClass = "org.throng.host.HostAnswers";

  // `vm` is the running JVM, `activity` the app's current activity (kept as a global reference).
  // Registers the answer method when the bridge class is there; logs when it is not.
  JniHost(JavaVM* vm, jobject activity);
  ~JniHost() override;

  bool BindClass(std::string_view className) override;
  void CallStatic(std::string_view className, std::string_view method, const HostArgs& args) override;
  bool CallStaticBool(std::string_view className, std::string_view method, const HostArgs& args) override;
  int GetStaticInt(std::string_view className, std::string_view field) override;
  HostObject NewObject(std::string_view className) override;
  void CallObject(const HostObject& object, std::string_view method, const HostArgs& args) override;
  void ReleaseObject(const HostObject& object) override;
  void CallActivity(std::string_view method) override;

  bool answersRegistered() const { return registered; }

 private:
  JNIEnv* Env();
  // The bound class (a global reference), null when the host lacks it; looked up once.
  jclass Class(std::string_view className);
  // A pending Java exception becomes a log line; true when there was one.
  bool Failed(JNIEnv* env, std::string_view what);

  JavaVM* vm;
  jobject activity = nullptr;
  bool registered = false;
  std::map<std::string, jclass, std::less<>> classes;
  std::map<int, jobject> objects;  // global references
  int nextObject = 1;
};

}  // namespace engine
