package org.mandap.test;

/**
 * A window into the game for the bridge test: the library registers these
 * natives only when it finds this class, so they exist in tests alone.
 */
final class NativeProbe {
    private NativeProbe() {}

    static native int storeGetInt(String key);

    static native boolean storeGetBool(String key);

    static native void storeSetInt(String key, int value);

    static native void setWhichLevel(int level);

    static native void callFullAd();

    static native void callVideoAd();

    static native void callExitPopup();

    static native void callVibrate(int ms);

    /** CommonClass::FullAd() from a native thread the JVM has never seen. */
    static native void callFullAdOnNewThread();

    static native void openAlert(
            String title, String message, String button1, String button2, String button3, int tag);

    static native int openAlertCount();

    /** "tag kind" as the last dismissed alert's callback got them; "" before any. */
    static native String lastAlertResult();

    static native boolean isPaused();

    static native int messageCount();

    static native String lastMessage();

    static native String lastMessageTitle();

    static native int logCount();

    static native String lastLog();

    /** Hands a photo to the host as the game does: "saved PATH" or "failed REASON". */
    static native String savePhoto(byte[] png);

    /** Points the game at another activity class; false when there is none. */
    static native boolean useActivityClass(String path);
}
