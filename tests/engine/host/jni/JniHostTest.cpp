/*
 * Runs the game's Java calls against a real JVM inside the test process and checks both
 * directions: what the Java classes recorded, and what their answers did to the game. Start brings
 * up the JVM, installs a JniHost as the engine's Host and adds the service components; Take then
 * drains the Java-side record as lines to compare. The JVM and the text it printed last for the
 * whole process, while the host, the queued answers and the services are reset after each test.
 * The last test counts JNI global references and C heap bytes after many repeated calls.
 */
#include "engine/host/JniHost.h"

#include <gtest/gtest.h>
#include <jni.h>
#include <jvmti.h>
#include <malloc.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/AppEvents.h"
#include "engine/host/HostAnswers.h"
#include "game/data/PlayerDataFixture.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/services/FirebaseHelp.h"
#include "game/services/Misc.h"
#include "game/services/PlarionManage.h"

using Calls = std::vector<std::string>;

namespace {

// What the JVM printed itself; with checked JNI, every misuse of the interface is a line here.
std::string& JvmSaid() {
  // Lives for the whole process, since the JVM is given its print hook once, at creation, and
  // keeps calling it across tests.
  static std::string said;
  return said;
}
// Takes the place of the JVM's own vfprintf. Text past 1023 characters is cut, but the returned
// count is the full length, as vfprintf would report it.
jint KeepJvmOutput(FILE*, const char* format, va_list args) {
  char line[1024];
  int n = std::vsnprintf(line, sizeof line, format, args);
  JvmSaid() += line;
  return n;
}

// One JVM per process (a JVM cannot be started twice); ctest runs each test in its own process.
JavaVM* StartJvm(const std::string& classPath, std::string& why) {
  static JavaVM* vm = nullptr;
  static std::string startedWith;
  if (vm) {
    // A JVM's class path is set at creation, so the running one serves only callers that ask for
    // the same path; for others `why` becomes the skip reason.
    if (startedWith == classPath) return vm;
    why = "this test needs a JVM of its own class path; run it alone (ctest does)";
    return nullptr;
  }
  // JavaVMOption holds plain char pointers, so the option texts are named strings that outlive the
  // JNI_CreateJavaVM call.
  std::string option = "-Djava.class.path=" + classPath;
  // Checked JNI: a call made with an exception still pending stops the test instead of passing by luck.
  std::string checked = "-Xcheck:jni", printer = "vfprintf";
  JavaVMOption options[] = {
      {option.data(), nullptr}, {checked.data(), nullptr}, {printer.data(), reinterpret_cast<void*>(&KeepJvmOutput)}};
  // The 3 must match the number of options. JNI_FALSE makes an option the JVM does not recognise
  // fail the start instead of being ignored.
  JavaVMInitArgs args{JNI_VERSION_1_8, 3, options, JNI_FALSE};
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    // Null again, or a later call would take the branch for a JVM that is already running.
    vm = nullptr;
    why = "the JVM did not start";
    return nullptr;
  }
  startedWith = classPath;
  return vm;
}

// A JNIEnv belongs to one thread. Creating the JVM attached the test's thread, so this works
// there; on an unattached thread the result is null.
JNIEnv* Env(JavaVM* vm) {
  void* env = nullptr;
  vm->GetEnv(&env, JNI_VERSION_1_8);
  return static_cast<JNIEnv*>(env);
}

// Tests call Start themselves, because each chooses its own class path, and skip when it returns
// false.
class JniHostTest : public PlayerDataFixture {
 protected:
  void TearDown() override {
    // Checked JNI prints a warning and lets the call go on, so misuse shows up only in this text.
    // The text is not cleared between tests: in a shared process one warning fails the later tests
    // too.
    EXPECT_EQ(JvmSaid().find("WARNING in native method"), std::string::npos) << JvmSaid();
    // The fixture's own pointer still keeps the JniHost alive during the resets below.
    engine::Host::Use(nullptr);
    engine::HostAnswers::Clear();
    engine::AppEvents::ResetForTests();
    game::Analytics::ResetForTests();
    game::SDK::Misc::ResetForTests();
    game::AD::ResetForTests();
    PlayerDataFixture::TearDown();
  }

  // The JVM with this class path, the JNI host in charge and the game's services started.
  bool Start(const std::string& classPath) {
    std::string why;
    vm = StartJvm(classPath, why);
    if (!vm) {
      skipReason = why;
      return false;
    }
    JNIEnv* env = Env(vm);
    jclass activityClass = env->FindClass("hosttest/TestActivity");
    jobject activity = env->NewObject(activityClass, env->GetMethodID(activityClass, "<init>", "()V"));
    host = std::make_shared<engine::JniHost>(vm, activity);
    // The test's thread does not return into Java, which would free local references, so they are
    // deleted by hand.
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(activityClass);
    // The host goes in before the components exist, because their start-up already calls Java: the
    // first test finds plarionAD.init and the ad loads in the record.
    engine::Host::Use(host);
    engine::SceneObject* sdk = engine::SceneObject::Create("PlarionManage");
    sdk->AddComponent<game::PlarionManage>();
    sdk->AddComponent<game::AD>();
    sdk->AddComponent<game::Analytics>();
    Frame();
    return true;
  }
  static void Frame() { engine::Runtime::Step(1.0f / 30); }

  // What the Java classes recorded since the last look.
  Calls Take() {
    JNIEnv* env = Env(vm);
    jclass recorder = env->FindClass("hosttest/Recorder");
    auto text = static_cast<jstring>(
        env->CallStaticObjectMethod(recorder, env->GetStaticMethodID(recorder, "take", "()Ljava/lang/String;")));
    // Handled before any further JNI call, as most are not allowed while an exception is pending.
    // ExceptionDescribe also clears it, so the test can go on with an empty list.
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      ADD_FAILURE() << "the recorder threw";
      return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::istringstream in(chars);
    // The stream made its own copy, so the characters can go back to the JVM before the lines are
    // read.
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(recorder);
    Calls calls;
    // One recorded call per line, so an empty text gives an empty list.
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    return calls;
  }

  // Points at the process-wide JVM from StartJvm; the fixture neither owns nor destroys it.
  JavaVM* vm = nullptr;
  std::shared_ptr<engine::JniHost> host;
  // Filled when Start returns false. The skip itself stands in the test body, since GTEST_SKIP
  // only leaves the function it is written in.
  std::string skipReason;
};

TEST_F(JniHostTest, EachCallArrivesWithItsArgumentsAndEachAnswerReachesTheGame) {
  // Capturing begins before Start, as the answer looked for below is logged during start-up.
  engine::LogCapture log;
  // The second class path entry holds what the Misc calls need; the next test leaves it out on
  // purpose.
  if (!Start(std::string(THRONG_JNI_CLASSES) + ":" + THRONG_JNI_MISC_CLASSES)) GTEST_SKIP() << skipReason;
  ASSERT_TRUE(host->answersRegistered());
  // Whole lists are compared, so an extra call or a changed order fails just as a missing call
  // does.
  EXPECT_EQ(
      Take(),
      (Calls{"plarionAD.init(PlarionManage,OnMessage,false)", "plarionAD.SetApplicationPause(OnApplicationBackstage)",
             "plarionAD.SetQelGameFunc(OnQelGameBackCall)", "plarionAD.loadVideoAd(8_270)",
             "plarionAD.loadVideoAd(8_300)", "plarionAD.loadVideoAd(8_301)", "plarionAD.loadVideoAd(8_303)",
             "FirebaseHelp.init()", "FirebaseHelp.logEvent(game_open,{open_time=21, time_period=nig})"}));
  EXPECT_TRUE(log.Contains("tapId : 8_270  ev: Loaded  other:\n8_270##0")) << "answered through the native method";

  game::AD& ad = *game::AD::instance();
  EXPECT_TRUE(ad.CanShowAd("8_270"));
  EXPECT_FALSE(ad.CanShowAd("8_301"));
  EXPECT_EQ(ad.AndroidVersion(), 33);
  EXPECT_EQ(Take(), (Calls{"plarionAD.isLoaded(8_270)", "plarionAD.isLoaded(8_301)"}));

  // Lists instead of single flags, so a callback run twice fails as surely as one never run.
  std::vector<bool> video, interstitial;
  ad.ShowVideo("8_301", [&](bool ok) { video.push_back(ok); });
  ad.ShowInterstitial("8_267", [&](bool ok) { interstitial.push_back(ok); });
  Frame();
  EXPECT_EQ(video, (std::vector<bool>{true})) << "paid out, from the network's thread";
  EXPECT_EQ(interstitial, (std::vector<bool>{false}));
  EXPECT_EQ(Take(), (Calls{"plarionAD.showVideoAd(8_301)", "plarionAD.showInterstitialAd(8_267)",
                           "plarionAD.loadVideoAd(8_301)"}))
      << "the video is reloaded after it closed";

  ad.ShowBanner("8_337");
  ad.LoadInterstitialAd("8_304");
  // Times reach Java multiplied by 1000: 0.01 arrives as 10, and {0.1, 0.25} as [100, 250].
  game::SDK::Misc::Vibrator(0.01f);
  game::SDK::Misc::ContinueVibrator({0.1f, 0.25f}, 1);
  game::SDK::Misc::CancelVibrator();
  game::Analytics::GameRoleEvent(500, 1003, "money");
  {
    game::FirebaseHelp::EventParameter share;
    share.SetFloat("ratio", 0.5f);
    game::FirebaseHelp::Analytics::LogEvent("share", share);
  }
  game::PlarionManage::Instance()->OpenQelGame();
  EXPECT_EQ(Take(),
            (Calls{"plarionAD.loadBannerAd(8_337)", "plarionAD.loadInterstitialAd(8_304)", "MiscHelp.Vibrator(10)",
                   "MiscHelp.ContinueVibrator([100, 250],1)", "MiscHelp.CancelVibrator()",
                   "FirebaseHelp.logEvent(game_role,{game_diamond=500, buy_role=1003, buy_type=money})",
                   "FirebaseHelp.logEvent(share,{ratio=0.5})", "TestActivity.openQelGame()"}));
}

// Runs without the Misc classes. A missing class, method or field, or a method that throws, must
// end in a log line and a false or 0 result; the loadVideoAd at the end shows that later calls
// still get through.
TEST_F(JniHostTest, AMissingClassIsReportedWithItsTextAndTheRestCarriesOn) {
  engine::LogCapture log;
  if (!Start(THRONG_JNI_CLASSES)) GTEST_SKIP() << skipReason;
  // Discards the start-up calls, so the final list holds only this test's own.
  Take();
  game::SDK::Misc::Vibrator(0.01f);
  game::SDK::Misc::CancelVibrator();
  host->CallStatic("com.zorv.plarionAD", "noSuchMethod", {int32_t{1}});
  host->CallStatic("hosttest.Unspeakable", "fail", {});
  // Checked only up to the colon, since an exception that cannot describe itself gives no fixed
  // text to expect.
  EXPECT_TRUE(log.Contains("Java failed in hosttest.Unspeakable.fail: ")) << "a failure that cannot say what it is";
  EXPECT_FALSE(host->CallStaticBool("com.zorv.plarionAD", "noSuchQuestion", {}));
  EXPECT_EQ(host->GetStaticInt("com.zorv.plarionAD", "noSuchField"), 0);
  game::AD::instance()->LoadVideo("8_269");
  // The two Misc calls above share one report. The odd spelling is part of the expected text.
  EXPECT_EQ(log.Count("com.zorv.Misc.MiscHlpe don`t find!"), 1u);
  for (const char* line : {"noSuchMethod: java.lang.NoSuchMethodError: noSuchMethod",
                           "noSuchQuestion: java.lang.NoSuchMethodError: noSuchQuestion",
                           "noSuchField: java.lang.NoSuchFieldError: noSuchField"}) {
    EXPECT_TRUE(log.Contains(std::string("Java failed in com.zorv.plarionAD.") + line)) << "with the exception's text";
  }
  EXPECT_EQ(Take(), (Calls{"plarionAD.loadVideoAd(8_269)"}));
}

// Live references the JVM counts as held from native code, by what they point at: the object
// tagged `tag` itself, or instances of the class tagged `tag`.
struct GlobalRefs {
  explicit GlobalRefs(JavaVM* vm) {
    vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2);
    jvmtiCapabilities wanted{};
    // JVMTI refuses SetTag and FollowReferences without this capability, so `ready` must be
    // checked before Tag or Held is used.
    wanted.can_tag_objects = 1;
    ready = jvmti && jvmti->AddCapabilities(&wanted) == JVMTI_ERROR_NONE;
  }
  // The tag must not be 0, which is how an untagged object reads during a walk.
  void Tag(jobject object, jlong tag) { jvmti->SetTag(object, tag); }
  struct Count {
    jlong tag;
    int to = 0, toInstances = 0;
  };
  // The JVM calls this for each reference the walk meets. JNI calls are forbidden inside it, so it
  // only compares tags and counts.
  static jint JNICALL Root(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong classTag, jlong, jlong,
                           jlong* tag, jlong*, jint, void* data) {
    auto* count = static_cast<Count*>(data);
    if (kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL) {
      // With the Bundle class tagged 2, a global reference to the class has *tag 2, while one to a
      // Bundle object has classTag 2 and *tag 0.
      if (*tag == count->tag) ++count->to;
      if (classTag == count->tag) ++count->toInstances;
    }
    return 0;  // roots only: nothing below them matters here
  }
  Count Held(jlong tag) {
    Count count{tag};
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &Root;
    // With no initial object the walk starts at the heap roots, JNI globals among them; filter 0
    // and a null class leave nothing out.
    jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &count);
    return count;
  }
  jvmtiEnv* jvmti = nullptr;
  bool ready = false;
};

// Bytes the C heap holds in use, over every arena (the JVM's threads allocate in their own).
size_t HeapInUse() {
  // Large blocks may be mapped outside the arenas; uordblks misses those and hblkhd counts them,
  // hence the sum.
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

TEST_F(JniHostTest, RepeatedCallsAndAnswersHoldNothingOnceDone) {
  if (!Start(THRONG_JNI_CLASSES)) GTEST_SKIP() << skipReason;
  GlobalRefs refs(vm);
  ASSERT_TRUE(refs.ready) << "the JVM offers no heap walk";
  JNIEnv* env = Env(vm);
  jclass recorder = env->FindClass("hosttest/Recorder");
  jclass bundle = env->FindClass("android/os/Bundle");
  refs.Tag(recorder, 1);
  refs.Tag(bundle, 2);

  for (int i = 0; i < 50; ++i) host->CallStatic("hosttest.Recorder", "record", {std::string("again")});
  Take();
  // `recorder` is a local reference, a kind Root passes over, so it does not add to the 1.
  EXPECT_EQ(refs.Held(1).to, 1) << "a class is looked up once and held once";

  std::vector<engine::HostObject> bundles;
  for (int i = 0; i < 20; ++i) bundles.push_back(host->NewObject("android.os.Bundle"));
  // Finding all 20 first proves that the walk sees such references, which gives the 0 after
  // release its meaning.
  EXPECT_EQ(refs.Held(2).toInstances, 20);
  for (const engine::HostObject& b : bundles) host->ReleaseObject(b);
  EXPECT_EQ(refs.Held(2).toInstances, 0) << "a released object is left to the collector";

  // Each answer's text is copied out of Java; a copy never handed back would stay on the heap.
  jclass answers = env->FindClass("org/throng/host/HostAnswers");
  jmethodID send = env->GetStaticMethodID(answers, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  jstring name = env->NewStringUTF("Nobody");
  jstring method = env->NewStringUTF("OnMessage");
  jstring text = env->NewStringUTF(std::string(32 * 1024, 'a').c_str());
  constexpr int kAnswers = 1000;
  const size_t before = HeapInUse();
  for (int i = 0; i < kAnswers; ++i) {
    env->CallStaticVoidMethod(answers, send, name, method, text);
    ASSERT_FALSE(env->ExceptionCheck());
    // Empties the queue every round, so answers still waiting are not mistaken for lost copies.
    engine::HostAnswers::Clear();
  }
  const size_t grown = HeapInUse() - std::min(before, HeapInUse());
  // The texts come to 1000 * 32 * 1024 = 32,768,000 bytes and the limit is a quarter, 8,192,000.
  // Keeping every copy would pass it four times over, while unrelated JVM allocations have room.
  EXPECT_LT(grown, size_t{kAnswers} * 32 * 1024 / 4) << "grew by " << grown << " bytes";
  // jstring and jclass are different pointer types in C++, so the list needs them all as jobject.
  for (jobject local :
       {jobject(name), jobject(method), jobject(text), jobject(answers), jobject(recorder), jobject(bundle)}) {
    env->DeleteLocalRef(local);
  }
}

}  // namespace
