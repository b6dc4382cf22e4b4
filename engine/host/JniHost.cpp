/*
 * Calls Java classes, objects and the activity through JNI. A method call fetches the thread's
 * environment, finds the cached class, builds a signature from the argument types, converts the
 * arguments with JavaArgs, and ends in Failed, which logs and clears a Java exception. Objects
 * made here stay in a map of global references, and the game holds just their ids. Answers travel
 * the other way: Java calls Send, which queues them in HostAnswers.
 */
#include "engine/host/JniHost.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/HostAnswers.h"

namespace engine {

namespace {

// "android.os.Build$VERSION" -> "android/os/Build$VERSION".
std::string SlashName(std::string_view dotted) {
  std::string name(dotted);
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

// The C++ type picks the Java overload: an int32_t 3 looks for an int parameter (I), an int64_t 3
// for a long (J), and JNI converts neither. An object is looked up under its own class name, so a
// method declared with a parent type does not match.
std::string TypeCode(const HostArg& arg) {
  struct Code {
    std::string operator()(bool) const { return "Z"; }
    std::string operator()(int32_t) const { return "I"; }
    std::string operator()(int64_t) const { return "J"; }
    std::string operator()(float) const { return "F"; }
    std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
    std::string operator()(const std::vector<int64_t>&) const { return "[J"; }
    std::string operator()(const HostObject& o) const {
      std::string code(1, 'L');
      code.append(SlashName(o.className));
      code.push_back(';');
      return code;
    }
  };
  return std::visit(Code{}, arg);
}

// "(Ljava/lang/String;Z)V" for ("text", true) returning void.
std::string Signature(const HostArgs& args, std::string_view result) {
  std::string signature(1, '(');
  for (const HostArg& arg : args) signature.append(TypeCode(arg));
  signature.push_back(')');
  signature.append(result);
  return signature;
}

// Copies the characters, as the JNI buffer must be released; a null string, or a failed read,
// gives an empty one.
std::string Text(JNIEnv* env, jstring text) {
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) return {};
  std::string copy(chars);
  env->ReleaseStringUTFChars(text, chars);
  return copy;
}

// The host app's answer, on whichever Java thread it was sent from.
void JNICALL Send(JNIEnv* env, jclass, jstring objectName, jstring method, jstring text) {
  // Runs on the caller's thread, so it touches no scene object and just queues copies.
  HostAnswers::Post(Text(env, objectName), Text(env, method), Text(env, text));
}

// Java values for the arguments; the local references made for them are released with it.
class JavaArgs {
 public:
  // Values keep the order of the arguments, since the signature is built in that order. The
  // instance must live until the Java call returns: its destructor drops the strings and arrays
  // passed.
  JavaArgs(JNIEnv* env, const HostArgs& args, const std::map<int, jobject>& objects) : env(env) {
    for (const HostArg& arg : args) values.push_back(Value(arg, objects));
  }
  ~JavaArgs() {
    for (jobject local : locals) env->DeleteLocalRef(local);
  }
  JavaArgs(const JavaArgs&) = delete;
  JavaArgs& operator=(const JavaArgs&) = delete;
  const jvalue* data() const { return values.data(); }

 private:
  jvalue Value(const HostArg& arg, const std::map<int, jobject>& objects) {
    jvalue v{};
    if (const bool* b = std::get_if<bool>(&arg)) {
      v.z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (const int32_t* i = std::get_if<int32_t>(&arg)) {
      v.i = *i;
    } else if (const int64_t* l = std::get_if<int64_t>(&arg)) {
      v.j = *l;
    } else if (const float* f = std::get_if<float>(&arg)) {
      v.f = *f;
    } else if (const std::string* s = std::get_if<std::string>(&arg)) {
      v.l = Keep(env->NewStringUTF(s->c_str()));
    } else if (const auto* array = std::get_if<std::vector<int64_t>>(&arg)) {
      jlongArray java = env->NewLongArray(static_cast<jsize>(array->size()));
      if (java) {
        // jlong and int64_t may be different C++ types, so the values are copied before the region
        // is set.
        std::vector<jlong> copy(array->begin(), array->end());
        env->SetLongArrayRegion(java, 0, static_cast<jsize>(copy.size()), copy.data());
      }
      v.l = Keep(java);
    } else if (const HostObject* o = std::get_if<HostObject>(&arg)) {
      auto found = objects.find(o->id);
      // These are global references from the host's map, so they are not kept in locals; an
      // unknown or released id passes null.
      v.l = found != objects.end() ? found->second : nullptr;
    }
    return v;
  }
  jobject Keep(jobject local) {
    if (local) locals.push_back(local);
    return local;
  }

  JNIEnv* env;
  std::vector<jvalue> values;
  std::vector<jobject> locals;
};

}  // namespace

JniHost::JniHost(JavaVM* vm, jobject currentActivity) : vm(vm) {
  JNIEnv* env = Env();
  if (!env) return;
  // The caller's reference may be a local one, which dies when its native call returns.
  if (currentActivity) activity = env->NewGlobalRef(currentActivity);
  jclass bridge = Class(kAnswerClass);
  if (!bridge) {
    Log::Error("host", std::string(kAnswerClass) + " is missing: the host's answers cannot reach the game");
    return;
  }
  // Name and signature must match the Java declaration exactly; Send takes the same three strings
  // after the environment and the class.
  JNINativeMethod send{const_cast<char*>("send"),
                       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                       reinterpret_cast<void*>(&Send)};
  registered = env->RegisterNatives(bridge, &send, 1) == JNI_OK && !Failed(env, "registering the answer method");
}

JniHost::~JniHost() {
  JNIEnv* env = Env();
  if (!env) return;
  for (auto& [name, cls] : classes) {
    if (cls) env->DeleteGlobalRef(cls);
  }
  for (auto& [id, object] : objects) env->DeleteGlobalRef(object);
  if (activity) env->DeleteGlobalRef(activity);
}

JNIEnv* JniHost::Env() {
  // An environment belongs to one thread, so it is asked for at each call and not stored; a thread
  // the JVM does not know yet is attached first.
  void* env = nullptr;
  jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_EDETACHED) status = vm->AttachCurrentThread(&env, nullptr);
  if (status != JNI_OK) {
    Log::Error("host", "no Java environment on this thread");
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

bool JniHost::Failed(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) return false;
  // The throwable must be taken before the clear, and the clear must come before FindClass and
  // toString, as most JNI calls are not allowed while an exception is pending.
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string message;
  if (jclass throwable = env->FindClass("java/lang/Throwable")) {
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // toString may throw as well; the message then stays empty.
    if (!env->ExceptionCheck()) message = Text(env, text);
    env->ExceptionClear();
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(throwable);
  }
  env->DeleteLocalRef(thrown);
  Log::Warning("host", "Java failed in " + std::string(what) + ": " + message);
  return true;
}

jclass JniHost::Class(std::string_view className) {
  if (auto found = classes.find(className); found != classes.end()) return found->second;
  JNIEnv* env = Env();
  if (!env) return nullptr;
  jclass global = nullptr;
  if (jclass local = env->FindClass(SlashName(className).c_str())) {
    // FindClass returns a local reference, which would not survive in the cache.
    global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
  } else {
    env->ExceptionClear();  // the missing class is reported by whoever needed it
  }
  // A miss is cached too, as null, so the name is not searched for again.
  classes.emplace(std::string(className), global);
  return global;
}

bool JniHost::BindClass(std::string_view className) { return Class(className) != nullptr; }

void JniHost::CallStatic(std::string_view className, std::string_view method, const HostArgs& args) {
  JNIEnv* env = Env();
  jclass cls = Class(className);
  if (!env || !cls) return;
  std::string what = std::string(className) + "." + std::string(method);
  jmethodID id = env->GetStaticMethodID(cls, std::string(method).c_str(), Signature(args, "V").c_str());
  if (!id) {
    // A failed lookup leaves a NoSuchMethodError pending, which becomes the log line here.
    Failed(env, what);
    return;
  }
  JavaArgs java(env, args, objects);
  env->CallStaticVoidMethodA(cls, id, java.data());
  Failed(env, what);
}

bool JniHost::CallStaticBool(std::string_view className, std::string_view method, const HostArgs& args) {
  JNIEnv* env = Env();
  jclass cls = Class(className);
  if (!env || !cls) return false;
  std::string what = std::string(className) + "." + std::string(method);
  jmethodID id = env->GetStaticMethodID(cls, std::string(method).c_str(), Signature(args, "Z").c_str());
  if (!id) {
    Failed(env, what);
    return false;
  }
  JavaArgs java(env, args, objects);
  jboolean result = env->CallStaticBooleanMethodA(cls, id, java.data());
  // Failed goes first: after an exception the result means nothing, and the exception has to be
  // cleared even when the result is false.
  return !Failed(env, what) && result == JNI_TRUE;
}

int JniHost::GetStaticInt(std::string_view className, std::string_view field) {
  JNIEnv* env = Env();
  jclass cls = Class(className);
  if (!env || !cls) return 0;
  jfieldID id = env->GetStaticFieldID(cls, std::string(field).c_str(), "I");
  if (!id) {
    Failed(env, std::string(className) + "." + std::string(field));
    return 0;
  }
  return env->GetStaticIntField(cls, id);
}

HostObject JniHost::NewObject(std::string_view className) {
  JNIEnv* env = Env();
  jclass cls = Class(className);
  if (!env || !cls) return {};
  jmethodID init = env->GetMethodID(cls, "<init>", "()V");
  jobject local = init ? env->NewObject(cls, init) : nullptr;
  if (Failed(env, "new " + std::string(className)) || !local) return {};
  // Ids start at 1, as 0 means no object, and are not reused, so an old handle cannot reach a
  // newer object.
  int id = nextObject++;
  objects[id] = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  return {id, std::string(className)};
}

void JniHost::CallObject(const HostObject& object, std::string_view method, const HostArgs& args) {
  JNIEnv* env = Env();
  auto found = objects.find(object.id);
  jclass cls = Class(object.className);
  if (!env || !cls || found == objects.end()) return;
  std::string what = object.className + "." + std::string(method);
  jmethodID id = env->GetMethodID(cls, std::string(method).c_str(), Signature(args, "V").c_str());
  if (!id) {
    Failed(env, what);
    return;
  }
  JavaArgs java(env, args, objects);
  env->CallVoidMethodA(found->second, id, java.data());
  Failed(env, what);
}

void JniHost::ReleaseObject(const HostObject& object) {
  auto found = objects.find(object.id);
  JNIEnv* env = Env();
  // A second release finds nothing and returns.
  if (found == objects.end() || !env) return;
  env->DeleteGlobalRef(found->second);
  objects.erase(found);
}

void JniHost::CallActivity(std::string_view method) {
  JNIEnv* env = Env();
  if (!env || !activity) return;
  // Takes the activity's real class, so methods of the app's own subclass are found.
  jclass cls = env->GetObjectClass(activity);
  jmethodID id = env->GetMethodID(cls, std::string(method).c_str(), "()V");
  if (id) env->CallVoidMethod(activity, id);
  Failed(env, "activity." + std::string(method));
  env->DeleteLocalRef(cls);
}

}  // namespace engine
