/*
 * Turns the game's requests into calls of static Java methods on three classes held as global
 * references. bind() fills the references and unbind() drops them; a request whose class is null
 * does nothing. The void requests share callVoid(), which looks the method up by name each time,
 * so no method ID goes stale when the activity class is replaced. The alert makes its own call
 * because it returns a string.
 */
#include "host/android/jni_host.h"

#include "app/globals.h"
#include "host/android/jni_env.h"

namespace {

// Takes the member by reference to null it, so a second drop does nothing; bind() relies on this
// when it unbinds first.
void drop(JNIEnv* env, jclass& cls) {
    if (cls) env->DeleteGlobalRef(cls);
    cls = nullptr;
}

}  // namespace

jclass JniHost::bind(JNIEnv* env) {
    unbind(env);
    activity_ = jni::findClass(env, AppActivityClassName);
    helper_ = jni::findClass(env, kEngineHelperClassName);
    alert_ = jni::findClass(env, kEngineAlertClassName);
    return activity_;
}

bool JniHost::rebindActivity(JNIEnv* env) {
    // The old class goes first, so a failed lookup leaves activity_ null rather than pointing at
    // the previous class.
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
    // jvalue is a union: the member set must match the signature, here i for "(I)V".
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
    for (int i = 0; i < 5; ++i) args[i].l = env->NewStringUTF(texts[i]->c_str());
    std::string out;
    // A string the JVM could not make leaves an exception pending, and Java
    // must not be called with one.
    if (!jni::clearException(env, "showNativeAlert")) {
        auto id = static_cast<jstring>(env->CallStaticObjectMethodA(alert_, m, args));
        if (!jni::clearException(env, "showNativeAlert")) out = jni::toString(env, id);
        if (id) env->DeleteLocalRef(id);
    }
    // On a natively attached thread no return to Java frees local references, so they would pile
    // up until it detaches.
    for (jvalue& a : args) {
        if (a.l) env->DeleteLocalRef(a.l);
    }
    return out;
}

void JniHost::callVoid(jclass cls, const char* name, const char* signature, const jvalue* args) {
    JNIEnv* env = jni::env();
    if (!env || !cls) return;
    jmethodID m = jni::staticMethod(env, cls, name, signature);
    if (!m) return;
    env->CallStaticVoidMethodA(cls, m, args);
    // An exception left pending would make the thread's next JNI calls illegal.
    jni::clearException(env, name);
}
