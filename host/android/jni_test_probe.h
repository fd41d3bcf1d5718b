#pragma once
// Natives of org.mandap.test.NativeProbe, through which the Java bridge test
// reads the store, sets the globals and makes the game call the host. They are
// registered only when that class is on the class path, so a shipped
// application never has them.

#include <jni.h>

class JniHost;

void registerTestProbe(JNIEnv* env, JniHost& host);
