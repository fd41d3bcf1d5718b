#pragma once
// The JavaVM the library was loaded into and the small rules every call into
// Java follows: find the calling thread's env (attaching it if needed), keep
// classes as global references, and never leave an exception pending.

#include <jni.h>

#include <string>

namespace jni {

// Kept by JNI_OnLoad; nullptr again after JNI_OnUnload.
void setVm(JavaVM* vm);
JavaVM* vm();

// The calling thread's env; a thread the JVM does not know is attached, and
// detached again when it ends. nullptr when there is no VM or attaching fails.
JNIEnv* env();

// A global reference to the class at `path` ("org/mandap/game/AppActivity"),
// or nullptr when there is no such class (the lookup's error is cleared).
jclass findClass(JNIEnv* env, const char* path);

// The static method, or nullptr when the class has none of that name and
// signature (the NoSuchMethodError is cleared, silently).
jmethodID staticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature);

// Clears a pending exception and writes one engine log line naming `where`
// and the exception. Returns whether there was one.
bool clearException(JNIEnv* env, const char* where);

// Java string to UTF-8; null gives an empty string.
std::string toString(JNIEnv* env, jstring s);

}  // namespace jni
