package org.mandap.test;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;
import org.mandap.engine.EngineAlert;
import org.mandap.engine.EngineHelper;
import org.mandap.game.AppActivity;

/**
 * Loads the game's JNI library into this JVM and plays the host: calls the
 * native callbacks, makes the game call the host, and checks both sides.
 * Exits 1 on the first broken expectation group's end, listing every failure.
 */
public final class BridgeTest {
    private static final List<String> failures = new ArrayList<>();

    private static void expect(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void expectEq(Object want, Object got, String what) {
        if (!Objects.equals(want, got)) failures.add(what + ": want <" + want + "> got <" + got + ">");
    }

    public static void main(String[] args) throws Exception {
        String lib = System.getProperty("mandap.lib");
        if (lib == null || lib.isEmpty()) {
            System.err.println("usage: -Dmandap.lib=/absolute/path/to/libmandap_jni.so");
            System.exit(2);
        }
        System.load(lib);

        videoDoneUnlocksTheActivityInPlay();
        videoFailShowsTheMessage();
        pauseAndResumeStopTheClock();
        scaleMyViewStoresALoadedAd();
        theGameReachesTheHostMethods();
        grownUpSettingsReachTheGame();
        alertsRoundTrip();
        photosReachTheHost();
        aContractBreakingActivityIsSurvived();

        if (failures.isEmpty()) {
            System.out.println("java bridge: all checks passed");
            return;
        }
        for (String f : failures) System.err.println("FAILED: " + f);
        System.exit(1);
    }

    private static void videoDoneUnlocksTheActivityInPlay() {
        NativeProbe.storeSetInt("LV4Vedio", 1);
        NativeProbe.storeSetInt("LV5Vedio", 1);
        NativeProbe.setWhichLevel(4);
        AppActivity.VideoDone();
        expectEq(0, NativeProbe.storeGetInt("LV4Vedio"), "VideoDone unlocks LV4Vedio");
        expectEq(1, NativeProbe.storeGetInt("LV5Vedio"), "VideoDone leaves LV5Vedio");
        expectEq("videoaddone 4", NativeProbe.lastLog(), "VideoDone log line");
    }

    private static void videoFailShowsTheMessage() {
        int before = NativeProbe.messageCount();
        AppActivity.VideoFail();
        expectEq(before + 1, NativeProbe.messageCount(), "VideoFail shows one message box");
        expectEq("Video Ads not available!", NativeProbe.lastMessage(), "VideoFail text");
        expectEq("", NativeProbe.lastMessageTitle(), "VideoFail title");
    }

    private static void pauseAndResumeStopTheClock() {
        AppActivity.Pause();
        expect(NativeProbe.isPaused(), "Pause pauses the director");
        AppActivity.Resume();
        expect(!NativeProbe.isPaused(), "Resume resumes the director");
    }

    private static void scaleMyViewStoresALoadedAd() {
        AppActivity.ScaleMyView(false);
        expect(!NativeProbe.storeGetBool("isAdLoaded"), "ScaleMyView(false) stores nothing");
        AppActivity.ScaleMyView(true);
        expect(NativeProbe.storeGetBool("isAdLoaded"), "ScaleMyView(true) stores isAdLoaded");
    }

    private static void theGameReachesTheHostMethods() {
        AppActivity.calls.clear();
        NativeProbe.callFullAd();
        NativeProbe.callVideoAd();
        NativeProbe.callExitPopup();
        NativeProbe.callFullAdOnNewThread();
        expectEq(
                List.of("displayInterstitial", "ShowRewardedVideo", "ExitPopup", "displayInterstitial"),
                List.copyOf(AppActivity.calls),
                "activity methods called");
        NativeProbe.callVibrate(60);
        expectEq(List.of(60), List.copyOf(EngineHelper.vibrations), "vibrate passes the length");
    }

    private static void grownUpSettingsReachTheGame() {
        AppActivity.setGrownUpSettings(true, false);
        expect(NativeProbe.storeGetBool("ParentalGate"), "setGrownUpSettings stores the gate on");
        expect(!NativeProbe.storeGetBool("ColourShapes"), "setGrownUpSettings stores shapes off");
        AppActivity.setGrownUpSettings(false, true);
        expect(!NativeProbe.storeGetBool("ParentalGate"), "setGrownUpSettings stores the gate off");
        expect(NativeProbe.storeGetBool("ColourShapes"), "setGrownUpSettings stores shapes on");

        int before = EngineHelper.vibrations.size();
        NativeProbe.storeSetInt("Vibration", 0);
        NativeProbe.callVibrate(60);
        expectEq(before, EngineHelper.vibrations.size(), "vibration switched off asks for none");
        NativeProbe.storeSetInt("Vibration", 1);
        NativeProbe.callVibrate(40);
        expectEq(before + 1, EngineHelper.vibrations.size(), "vibration switched on asks again");
    }

    private static void alertsRoundTrip() {
        String title = "Shaadi \u0936\u093e\u0926\u0940";
        NativeProbe.openAlert(title, "Play again?", "Yes", "No", "Later", 9);
        expectEq(
                List.of("alert-1|" + title + "|Play again?|Yes|No|Later"),
                List.copyOf(EngineAlert.alerts),
                "alert shown with its texts");
        expectEq(1, NativeProbe.openAlertCount(), "alert kept open");

        AppActivity.alertDidDismiss("alert-7", -1);
        AppActivity.alertDidDismiss(null, -1);
        expectEq("", NativeProbe.lastAlertResult(), "unknown ids call nothing");
        expectEq(1, NativeProbe.openAlertCount(), "unknown ids remove nothing");

        AppActivity.alertDidDismiss("alert-1", -2);
        expectEq("9 -1", NativeProbe.lastAlertResult(), "negative button reaches the callback");
        expectEq(0, NativeProbe.openAlertCount(), "dismissed alert removed");

        EngineAlert.failNext = true;
        NativeProbe.openAlert("t", "m", "a", "b", "c", 3);
        expectEq(0, NativeProbe.openAlertCount(), "an alert that got no id is not kept");
    }

    private static void photosReachTheHost() throws Exception {
        byte[] png = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 1, 2, 3};
        AppActivity.calls.clear();
        String kept = NativeProbe.savePhoto(png);
        expect(kept.startsWith("saved "), "a photo the host takes is saved: " + kept);
        if (kept.startsWith("saved ")) {
            Path path = Path.of(kept.substring("saved ".length()));
            expectEq(List.of("savePhoto " + path), List.copyOf(AppActivity.calls), "savePhoto gets the path");
            expect(path.startsWith(Path.of(System.getProperty("java.io.tmpdir"))),
                    "the photo waits in the temporary folder: " + path);
            expect(Files.exists(path) && Arrays.equals(png, Files.readAllBytes(path)),
                    "the file holds the photo's bytes");
            Files.deleteIfExists(path);
        }

        AppActivity.calls.clear();
        AppActivity.refusePhotos = true;
        String refused = NativeProbe.savePhoto(png);
        AppActivity.refusePhotos = false;
        expectEq("failed the host did not keep the photo", refused, "a refused photo is not saved");
        expectEq(1, AppActivity.calls.size(), "the refused photo was offered once");
        if (AppActivity.calls.size() == 1) {
            Path path = Path.of(AppActivity.calls.get(0).substring("savePhoto ".length()));
            expect(!Files.exists(path), "a refused photo's file is removed: " + path);
        }
    }

    private static void aContractBreakingActivityIsSurvived() {
        expect(NativeProbe.useActivityClass("org/mandap/test/BareActivity"), "BareActivity found");
        expectEq(
                "failed the host cannot keep photos",
                NativeProbe.savePhoto(new byte[] {1}),
                "an activity without savePhoto keeps no photo");
        int logs = NativeProbe.logCount();
        NativeProbe.callExitPopup();
        NativeProbe.callVideoAd();
        expectEq(logs, NativeProbe.logCount(), "missing methods are skipped silently");

        NativeProbe.callFullAd();
        expectEq(List.of("displayInterstitial"), List.copyOf(BareActivity.calls), "throwing method ran");
        expectEq(logs + 1, NativeProbe.logCount(), "a Java exception gives one log line");
        expect(NativeProbe.lastLog().contains("no ad today"), "log names the exception: " + NativeProbe.lastLog());

        expect(!NativeProbe.useActivityClass("org/mandap/test/NoSuchActivity"), "missing class reported");
        NativeProbe.callFullAd();
        expectEq(logs + 1, NativeProbe.logCount(), "a missing class is skipped silently");

        AppActivity.calls.clear();
        expect(NativeProbe.useActivityClass("org/mandap/game/AppActivity"), "AppActivity found again");
        NativeProbe.callExitPopup();
        expectEq(List.of("ExitPopup"), List.copyOf(AppActivity.calls), "calls reach AppActivity again");
    }
}
