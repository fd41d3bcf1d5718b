#pragma once
// The host as the Java activity: each request of the game becomes a call of a
// static Java method. A class or method that is not there is skipped without a
// word; an exception thrown by Java is cleared and logged.

#include <jni.h>

#include <string>

#include "app/host.h"

// The platform's Java classes that hold the vibrator and the native alert.
inline constexpr const char* kEngineHelperClassName = "org/mandap/engine/EngineHelper";
inline constexpr const char* kEngineAlertClassName = "org/mandap/engine/EngineAlert";

class JniHost : public Host {
  public:
    JniHost() = default;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Looks up the activity class (AppActivityClassName) and the two platform
    // classes; returns the activity class (nullptr if missing) for the caller
    // to register the native callbacks on.
    jclass bind(JNIEnv* env);
    // Looks the activity class up again after AppActivityClassName changed;
    // false when there is no such class (its calls are then skipped).
    bool rebindActivity(JNIEnv* env);
    // Drops the global references.
    void unbind(JNIEnv* env);

    void displayInterstitial() override;
    void showRewardedVideo() override;
    void exitPopup() override;
    void vibrate(int ms) override;
    std::string showNativeAlert(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2,
                                const std::string& button3) override;
    // Writes the photo to a file of its own in the JVM's temporary folder
    // (java.io.tmpdir: the app's cache folder on a phone) and hands its path
    // to the activity's static boolean savePhoto(String), which keeps it (in
    // the gallery) and owns the file from then on. A photo the activity did
    // not take (false, an exception, no such method) is removed again.
    PhotoSaved savePhoto(const std::string& png) override;

  private:
    void callVoid(jclass cls, const char* name, const char* signature, const jvalue* args);

    jclass activity_ = nullptr;
    jclass helper_ = nullptr;
    jclass alert_ = nullptr;
};
