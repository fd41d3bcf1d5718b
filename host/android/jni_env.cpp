/*
 * Finds the calling thread's JNIEnv and wraps class, method, exception and string calls so that a
 * failed lookup gives nullptr with no exception left pending. setVm has to run before env() can
 * give anything but nullptr. A thread that env() attaches is noted in a thread-local record, whose
 * destructor detaches it.
 */
#include "host/android/jni_env.h"

#include "engine/core/log.h"

namespace jni {
namespace {

JavaVM* g_vm = nullptr;

// A thread we attached must detach before it ends, or the JVM waits for it
// forever at shutdown.
struct Attachment {
    // Stays null for a thread the JVM already knew, so such a thread is not detached here.
    JavaVM* attachedTo = nullptr;
    ~Attachment() {
        if (attachedTo) attachedTo->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

// Throwable.toString() of a caught exception; any failure while asking is
// swallowed, there is nothing better to say.
std::string describe(JNIEnv* env, jthrowable error) {
    jclass cls = env->GetObjectClass(error);
    jmethodID toStr = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    std::string text;
    if (toStr) {
        auto s = static_cast<jstring>(env->CallObjectMethod(error, toStr));
        // After a throw the returned reference means nothing, so it is read only when the call
        // ended normally.
        if (!env->ExceptionCheck()) text = toString(env, s);
        if (s) env->DeleteLocalRef(s);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return text.empty() ? "unknown exception" : text;
}

}  // namespace

void setVm(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* vm() {
    return g_vm;
}

JNIEnv* env() {
    if (!g_vm) return nullptr;
    void* e = nullptr;
    jint got = g_vm->GetEnv(&e, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(e);
    // Only a detached thread is worth attaching; another answer, such as an unsupported JNI
    // version, ends here.
    if (got != JNI_EDETACHED) return nullptr;
    if (g_vm->AttachCurrentThread(&e, nullptr) != JNI_OK) {
        engine::log("jni: could not attach the thread to the JVM");
        return nullptr;
    }
    t_attachment.attachedTo = g_vm;
    return static_cast<JNIEnv*>(e);
}

jclass findClass(JNIEnv* env, const char* path) {
    jclass local = env->FindClass(path);
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    // A local reference ends with the native call and belongs to one thread. The global one lasts
    // until the caller deletes it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

jmethodID staticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    if (!cls) return nullptr;
    jmethodID m = env->GetStaticMethodID(cls, name, signature);
    if (!m) env->ExceptionClear();
    return m;
}

bool clearException(JNIEnv* env, const char* where) {
    jthrowable error = env->ExceptionOccurred();
    if (!error) return false;
    // Cleared before describe() runs, because that calls Java methods, which is not allowed while
    // an exception is pending.
    env->ExceptionClear();
    engine::log(std::string("jni: ") + where + " threw " + describe(env, error));
    env->DeleteLocalRef(error);
    return true;
}

std::string toString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory in the JVM
        return {};
    }
    // The length is in bytes, not characters: "é" counts as 2.
    std::string out(chars, static_cast<size_t>(env->GetStringUTFLength(s)));
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

}  // namespace jni
