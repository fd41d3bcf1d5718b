package org.mandap.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The host activity as the desktop sees it: it has no ads, vibrator, exit
 * dialog or gallery, so each request the game makes is only written down, and
 * the native callbacks are there for the host to call back into the game.
 */
public final class AppActivity {
    /** The requests in the order the game made them, by method name. */
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private AppActivity() {}

    public static void displayInterstitial() {
        calls.add("displayInterstitial");
    }

    public static void ShowRewardedVideo() {
        calls.add("ShowRewardedVideo");
    }

    public static void ExitPopup() {
        calls.add("ExitPopup");
    }

    /** When set, photos are refused, as a phone with a full gallery would. */
    public static volatile boolean refusePhotos = false;

    /**
     * Keeps the photo (a PNG file) at {@code path}; the file is the host's from
     * now on. A phone copies it into the gallery and deletes it; here it stays
     * where it is. Returns whether the photo was kept.
     */
    public static boolean savePhoto(String path) {
        calls.add("savePhoto " + path);
        return !refusePhotos;
    }

    /** The rewarded video ran to its end. */
    public static native void VideoDone();

    /** No rewarded video could be shown. */
    public static native void VideoFail();

    public static native void Pause();

    public static native void Resume();

    /** The ad view was laid out; {@code loaded} tells whether an ad is in it. */
    public static native void ScaleMyView(boolean loaded);

    /**
     * The grown-ups' settings from the phone's own, before the first scene:
     * ask before leaving the game, and a shape on every colour of the wheel games.
     */
    public static native void setGrownUpSettings(boolean parentalGate, boolean colourShapes);

    /** Alert {@code id} was closed with {@code button} (-1 positive, -2 negative, -3 neutral). */
    public static native void alertDidDismiss(String id, int button);
}
