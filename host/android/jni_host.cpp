/*
 * Turns the game's requests to its host into static calls on Java classes held as global
 * references. bind() has to run first, because a request whose class is null returns without
 * calling Java. Requests that expect no result go through callVoid(), while the alert and the
 * photo find their own methods since they must read an answer. A photo crosses to Java as the path
 * of a file written here, not as bytes.
 */
#include "host/android/jni_host.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/globals.h"
#include "host/android/jni_env.h"

namespace {

// Takes the field itself, so it is null afterwards: a second drop does nothing and later requests
// see that the class is gone.
void drop(JNIEnv* env, jclass& cls) {
    if (cls) env->DeleteGlobalRef(cls);
    cls = nullptr;
}

// The JVM's temporary folder; empty when it names none.
std::string temporaryFolder(JNIEnv* env) {
    jclass system = env->FindClass("java/lang/System");
    if (!system) {
        env->ExceptionClear();
        return {};
    }
    std::string folder;
    jmethodID get =
        jni::staticMethod(env, system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring key = get ? env->NewStringUTF("java.io.tmpdir") : nullptr;
    if (key && !jni::clearException(env, "java.io.tmpdir")) {
        auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, get, key));
        // After an exception the returned value is not used and the folder stays empty; a property
        // that is null ends up empty too, through toString().
        if (!jni::clearException(env, "java.io.tmpdir")) folder = jni::toString(env, value);
        if (value) env->DeleteLocalRef(value);
    }
    if (key) env->DeleteLocalRef(key);
    env->DeleteLocalRef(system);
    return folder;
}

// A new file of its own in folder holding bytes; its path, or empty with the
// system's reason in `reason`.
std::string writeNewFile(const std::string& folder, const std::string& bytes, std::string& reason) {
    // mkstemps() rewrites the six X characters in place, so path holds the real name afterwards.
    // The 4 is the length of ".png", the suffix it must leave alone.
    std::string path = folder + "/mandap-photo-XXXXXX.png";
    int fd = mkstemps(path.data(), 4);
    if (fd < 0) {
        reason = std::strerror(errno);
        return {};
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    // write() may take fewer bytes than asked: with 10000 left and 4096 taken, the next round
    // offers the other 5904.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so a full disk is given as the reason instead of a
            // stale error.
            reason = std::strerror(n < 0 ? errno : ENOSPC);
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // close() can report a write error late. It counts only when all bytes went out, so an earlier
    // reason is not overwritten; left = 1 then sends the file down the removal path.
    if (::close(fd) != 0 && left == 0) {
        reason = std::strerror(errno);
        left = 1;
    }
    if (left > 0) {
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

}  // namespace

jclass JniHost::bind(JNIEnv* env) {
    // Binding twice would otherwise leak the first set of global references.
    unbind(env);
    activity_ = jni::findClass(env, AppActivityClassName);
    helper_ = jni::findClass(env, kEngineHelperClassName);
    alert_ = jni::findClass(env, kEngineAlertClassName);
    return activity_;
}

bool JniHost::rebindActivity(JNIEnv* env) {
    drop(env, activity_);
    activity_ = jni::findClass(env, AppActivityClassName);
    return activity_ != nullptr;
}

void JniHost::unbind(JNIEnv* env) {
    drop(env, activity_);
    drop(env, helper_);
    drop(env, alert_);
}

void JniHost::displayInterstitial() {
    callVoid(activity_, "displayInterstitial", "()V", nullptr);
}

void JniHost::showRewardedVideo() {
    callVoid(activity_, "ShowRewardedVideo", "()V", nullptr);
}

void JniHost::exitPopup() {
    callVoid(activity_, "ExitPopup", "()V", nullptr);
}

void JniHost::vibrate(int ms) {
    jvalue arg;
    arg.i = ms;
    callVoid(helper_, "vibrate", "(I)V", &arg);
}

std::string JniHost::showNativeAlert(const std::string& title, const std::string& message,
                                     const std::string& button1, const std::string& button2,
                                     const std::string& button3) {
    JNIEnv* env = jni::env();
    if (!env || !alert_) return {};
    jmethodID m = jni::staticMethod(
        env, alert_, "showNativeAlert",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
        "Ljava/lang/String;)Ljava/lang/String;");
    if (!m) return {};
    const std::string* texts[] = {&title, &message, &button1, &button2, &button3};
    jvalue args[5];
    // The order follows the signature: title, message, then the three buttons.
    for (int i = 0; i < 5; ++i) args[i].l = env->NewStringUTF(texts[i]->c_str());
    std::string out;
    // A string the JVM could not make leaves an exception pending, and Java
    // must not be called with one.
    if (!jni::clearException(env, "showNativeAlert")) {
        auto id = static_cast<jstring>(env->CallStaticObjectMethodA(alert_, m, args));
        if (!jni::clearException(env, "showNativeAlert")) out = jni::toString(env, id);
        if (id) env->DeleteLocalRef(id);
    }
    // On a thread that was started natively, local references are not freed by a return to Java,
    // so they would pile up with each alert.
    for (jvalue& a : args) {
        if (a.l) env->DeleteLocalRef(a.l);
    }
    return out;
}

PhotoSaved JniHost::savePhoto(const std::string& png) {
    JNIEnv* env = jni::env();
    if (!env || !activity_) return {false, {}, "no host activity"};
    // The method is looked up before anything is written, so an activity without it costs no file.
    jmethodID m = jni::staticMethod(env, activity_, "savePhoto", "(Ljava/lang/String;)Z");
    if (!m) return {false, {}, "the host cannot keep photos"};
    const std::string folder = temporaryFolder(env);
    if (folder.empty()) return {false, {}, "no folder for the photo"};
    std::string reason;
    const std::string path = writeNewFile(folder, png, reason);
    if (path.empty()) return {false, {}, reason};
    jstring jpath = env->NewStringUTF(path.c_str());
    bool kept = false;
    if (jpath && !jni::clearException(env, "savePhoto")) {
        kept = env->CallStaticBooleanMethod(activity_, m, jpath) == JNI_TRUE;
        // The boolean means nothing once Java has thrown, so it is forced to false and the file is
        // removed below.
        if (jni::clearException(env, "savePhoto")) kept = false;
    }
    if (jpath) env->DeleteLocalRef(jpath);
    if (!kept) {
        ::unlink(path.c_str());
        return {false, {}, "the host did not keep the photo"};
    }
    return {true, path, {}};
}

// args may be null for a method without parameters. The method is looked up on each call, so no
// method ID outlives a class changed by rebindActivity().
void JniHost::callVoid(jclass cls, const char* name, const char* signature, const jvalue* args) {
    JNIEnv* env = jni::env();
    if (!env || !cls) return;
    jmethodID m = jni::staticMethod(env, cls, name, signature);
    if (!m) return;
    env->CallStaticVoidMethodA(cls, m, args);
    jni::clearException(env, name);
}
