// The library's entry from Java: keeps the VM, installs the Java host and hands
// the activity its native callbacks.

#include <jni.h>

#include "app/app_delegate.h"
#include "app/grown_up_settings.h"
#include "app/host.h"
#include "app/host_callbacks.h"
#include "engine/core/log.h"
#include "host/android/jni_env.h"
#include "host/android/jni_host.h"
#include "host/android/jni_test_probe.h"
#include "scenes/scene_table.h"

namespace {

// Built on first use and kept for the life of the library, so the pointer given to setHost() stays
// valid.
JniHost& jniHost() {
    static JniHost h;
    return h;
}

void JNICALL nativeVideoDone(JNIEnv*, jclass) {
    VideoDone();
}

void JNICALL nativeVideoFail(JNIEnv*, jclass) {
    VideoFail();
}

void JNICALL nativePause(JNIEnv*, jclass) {
    Pause();
}

void JNICALL nativeResume(JNIEnv*, jclass) {
    Resume();
}

void JNICALL nativeScaleMyView(JNIEnv*, jclass, jboolean loaded) {
    ScaleMyView(loaded == JNI_TRUE);
}

// The id must be the one the game remembered for the alert; a null id arrives as an empty string.
void JNICALL nativeAlertDidDismiss(JNIEnv* env, jclass, jstring id, jint button) {
    alertDidDismiss(jni::toString(env, id), button);
}

// The phone's own settings for the grown-ups' choices, before the first scene.
void JNICALL nativeSetGrownUpSettings(JNIEnv*, jclass, jboolean parentalGate,
                                      jboolean colourShapes) {
    grown_ups::set(grown_ups::Setting::ParentalGate, parentalGate == JNI_TRUE);
    grown_ups::set(grown_ups::Setting::ColourShapes, colourShapes == JNI_TRUE);
}

// Each name and signature must match a native method declared in the Java activity.
void registerCallbacks(JNIEnv* env, jclass activity) {
    // JNINativeMethod takes char*; the JVM only reads the strings.
    static JNINativeMethod methods[] = {
        {const_cast<char*>("VideoDone"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativeVideoDone)},
        {const_cast<char*>("VideoFail"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativeVideoFail)},
        {const_cast<char*>("Pause"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativePause)},
        {const_cast<char*>("Resume"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativeResume)},
        {const_cast<char*>("ScaleMyView"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(nativeScaleMyView)},
        {const_cast<char*>("alertDidDismiss"), const_cast<char*>("(Ljava/lang/String;I)V"),
         reinterpret_cast<void*>(nativeAlertDidDismiss)},
        {const_cast<char*>("setGrownUpSettings"), const_cast<char*>("(ZZ)V"),
         reinterpret_cast<void*>(nativeSetGrownUpSettings)},
    };
    // A failed registration leaves a Java exception pending. It is cleared and logged, and loading
    // goes on.
    if (env->RegisterNatives(activity, methods, sizeof methods / sizeof methods[0]) != JNI_OK)
        jni::clearException(env, "RegisterNatives on the activity");
}

}  // namespace

// The order matters: jni::env() needs the VM, and the callbacks need the class that bind() finds.
// Without an env the load fails, but a missing activity class only skips the callbacks.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    jni::setVm(vm);
    JNIEnv* env = jni::env();
    if (!env) return JNI_ERR;
    if (jclass activity = jniHost().bind(env)) registerCallbacks(env, activity);
    setHost(&jniHost());
    // The library is the whole game: its launch opens the loading scene.
    setFirstSceneFactory(createFirstScene);
    // Comes after bind() and setHost(), so the probe's natives find a host that is bound and
    // installed.
    registerTestProbe(env, jniHost());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    // The host is taken from the game first, so no new request reaches classes being released. The
    // VM goes last because jni::env() needs it to release them.
    setHost(nullptr);
    if (JNIEnv* env = jni::env()) jniHost().unbind(env);
    jni::setVm(nullptr);
}
