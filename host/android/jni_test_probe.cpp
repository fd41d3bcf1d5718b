/*
 * Lets a Java test drive the native side of the game and read back what came of it.
 * registerTestProbe() does nothing unless the probe class exists; otherwise it installs a platform
 * that collects message boxes and a log sink that collects lines, then registers the natives.
 * Those natives start actions through the game's own entry points, and the test reads the outcome
 * from the one shared Probe in later calls.
 */
#include "host/android/jni_test_probe.h"

#include <string>
#include <thread>
#include <vector>

#include "app/common_class.h"
#include "app/globals.h"
#include "app/host.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/services/services.h"
#include "host/android/jni_env.h"
#include "host/android/jni_host.h"

namespace {

constexpr const char* kProbeClassName = "org/mandap/test/NativeProbe";

// The message box as the test wants to see it: title included.
class ProbePlatform : public engine::Platform {
  public:
    // Links are swallowed: nothing opens and nothing is recorded.
    void openUrl(const std::string&) override {}
    void messageBox(const std::string& text, const std::string& title) override {
        boxes.push_back({text, title});
    }
    struct Box {
        std::string text, title;
    };
    std::vector<Box> boxes;
};

// All that the natives share between calls. The boxes and log lines only grow, so a test compares
// counts from before and after an action.
struct Probe {
    JniHost* host = nullptr;
    ProbePlatform platform;
    std::vector<std::string> logs;
    // The sink that was in place before the probe's own; it still receives each line.
    engine::LogSink passOn;
    std::string lastAlert;
    // Owns the characters AppActivityClassName points to after useActivityClass(), so it must live
    // as long as that pointer is in use.
    std::string activityPath;
};

// Never destroyed before the process winds down, which the installed platform and log sink rely
// on, as both lead back to this object.
Probe& probe() {
    static Probe p;
    return p;
}

jstring newString(JNIEnv* env, const std::string& s) {
    return env->NewStringUTF(s.c_str());
}

jint JNICALL storeGetInt(JNIEnv* env, jclass, jstring key) {
    return engine::store().getInt(jni::toString(env, key));
}

jboolean JNICALL storeGetBool(JNIEnv* env, jclass, jstring key) {
    return engine::store().getBool(jni::toString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL storeSetInt(JNIEnv* env, jclass, jstring key, jint value) {
    engine::store().setInt(jni::toString(env, key), value);
}

void JNICALL setWhichLevel(JNIEnv*, jclass, jint level) {
    WhichLevel = level;
}

void JNICALL callFullAd(JNIEnv*, jclass) {
    CommonClass::FullAd();
}

void JNICALL callVideoAd(JNIEnv*, jclass) {
    CommonClass::VideoAd();
}

void JNICALL callExitPopup(JNIEnv*, jclass) {
    CommonClass::ExitPopup();
}

void JNICALL callVibrate(JNIEnv*, jclass, jint ms) {
    CommonClass::Vibrate(ms);
}

// A thread the JVM has never seen, as a game thread started natively would be.
void JNICALL callFullAdOnNewThread(JNIEnv*, jclass) {
    // The join makes the Java call wait, so whatever the request did on the other thread is done
    // when the test looks.
    std::thread([] { CommonClass::FullAd(); }).join();
}

void JNICALL openAlert(JNIEnv* env, jclass, jstring title, jstring message, jstring b1, jstring b2,
                       jstring b3, jint tag) {
    // The answer may come after this returns, so the callback leaves it in the probe as tag and
    // kind: tag 7 with kind 1 becomes "7 1".
    NativeAlert::showNativeAlert(
        jni::toString(env, title), jni::toString(env, message), jni::toString(env, b1),
        jni::toString(env, b2), jni::toString(env, b3), tag, [](int t, int kind) {
            probe().lastAlert = std::to_string(t) + " " + std::to_string(kind);
        });
}

jint JNICALL openAlertCount(JNIEnv*, jclass) {
    return NativeAlert::openCount();
}

// Empty until a first alert is answered. Opening another alert does not reset it, so the earlier
// answer stays until the next one comes.
jstring JNICALL lastAlertResult(JNIEnv* env, jclass) {
    return newString(env, probe().lastAlert);
}

jboolean JNICALL isPaused(JNIEnv*, jclass) {
    return engine::Director::instance().isPaused() ? JNI_TRUE : JNI_FALSE;
}

jint JNICALL messageCount(JNIEnv*, jclass) {
    return static_cast<jint>(probe().platform.boxes.size());
}

// Empty when there was no box, which looks the same as a box with empty text; messageCount() tells
// them apart.
jstring JNICALL lastMessage(JNIEnv* env, jclass) {
    const auto& boxes = probe().platform.boxes;
    return newString(env, boxes.empty() ? "" : boxes.back().text);
}

jstring JNICALL lastMessageTitle(JNIEnv* env, jclass) {
    const auto& boxes = probe().platform.boxes;
    return newString(env, boxes.empty() ? "" : boxes.back().title);
}

jint JNICALL logCount(JNIEnv*, jclass) {
    return static_cast<jint>(probe().logs.size());
}

jstring JNICALL lastLog(JNIEnv* env, jclass) {
    const auto& logs = probe().logs;
    return newString(env, logs.empty() ? "" : logs.back());
}

// The order is fixed: the path is stored, the global is pointed at it, and only then does the host
// look the class up by that global. On false the activity's requests are skipped until a later
// call names a class that exists.
jboolean JNICALL useActivityClass(JNIEnv* env, jclass, jstring path) {
    probe().activityPath = jni::toString(env, path);
    AppActivityClassName = probe().activityPath.c_str();
    return probe().host->rebindActivity(env) ? JNI_TRUE : JNI_FALSE;
}

// The bytes are copied out of the Java array, so there is nothing to release; a null array is
// passed on as an empty photo. The result comes back as one string, "saved " with the path or
// "failed " with the reason.
jstring JNICALL savePhoto(JNIEnv* env, jclass, jbyteArray png) {
    std::string bytes;
    if (png) {
        bytes.resize(static_cast<size_t>(env->GetArrayLength(png)));
        env->GetByteArrayRegion(png, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<jbyte*>(bytes.data()));
    }
    PhotoSaved result = host().savePhoto(bytes);
    return newString(env, result.saved ? "saved " + result.where : "failed " + result.reason);
}

// Builds one table entry. It keeps only the pointers to name and signature, so the strings behind
// them must live until RegisterNatives() returns.
template <typename F>
JNINativeMethod native(const char* name, const char* signature, F* fn) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(fn)};
}

}  // namespace

void registerTestProbe(JNIEnv* env, JniHost& host) {
    jclass cls = env->FindClass(kProbeClassName);
    if (!cls) {
        // The failed lookup leaves an exception pending, which must not remain when JNI_OnLoad
        // goes back to Java.
        env->ExceptionClear();
        return;
    }
    Probe& p = probe();
    p.host = &host;
    engine::setPlatform(&p.platform);
    // The line is recorded before it is passed on. passOn is checked because there may have been
    // no earlier sink, and because it is still unset until this assignment completes.
    p.passOn = engine::setLogSink([](const std::string& line) {
        probe().logs.push_back(line);
        if (probe().passOn) probe().passOn(line);
    });

    // The signatures are put together from this piece; keyI, for example, becomes
    // "(Ljava/lang/String;)I". They are named variables so that their characters outlive the table
    // below.
    const char* S = "Ljava/lang/String;";
    const std::string alertSig = std::string("(") + S + S + S + S + S + "I)V";
    const std::string fromKey = std::string("(") + S + ")";
    const std::string returnsString = std::string("()") + S;
    const std::string keyI = fromKey + "I", keyZ = fromKey + "Z",
                      setI = std::string("(") + S + "I)V";
    const std::string useSig = fromKey + "Z";
    const std::string photoSig = std::string("([B)") + S;
    const JNINativeMethod methods[] = {
        native("storeGetInt", keyI.c_str(), storeGetInt),
        native("storeGetBool", keyZ.c_str(), storeGetBool),
        native("storeSetInt", setI.c_str(), storeSetInt),
        native("setWhichLevel", "(I)V", setWhichLevel),
        native("callFullAd", "()V", callFullAd),
        native("callVideoAd", "()V", callVideoAd),
        native("callExitPopup", "()V", callExitPopup),
        native("callVibrate", "(I)V", callVibrate),
        native("callFullAdOnNewThread", "()V", callFullAdOnNewThread),
        native("openAlert", alertSig.c_str(), openAlert),
        native("openAlertCount", "()I", openAlertCount),
        native("lastAlertResult", returnsString.c_str(), lastAlertResult),
        native("isPaused", "()Z", isPaused),
        native("messageCount", "()I", messageCount),
        native("lastMessage", returnsString.c_str(), lastMessage),
        native("lastMessageTitle", returnsString.c_str(), lastMessageTitle),
        native("logCount", "()I", logCount),
        native("lastLog", returnsString.c_str(), lastLog),
        native("useActivityClass", useSig.c_str(), useActivityClass),
        native("savePhoto", photoSig.c_str(), savePhoto),
    };
    if (env->RegisterNatives(cls, methods, sizeof methods / sizeof methods[0]) != JNI_OK)
        jni::clearException(env, "RegisterNatives on the test probe");
    // Only the local reference goes; the natives stay registered with the class.
    env->DeleteLocalRef(cls);
}
