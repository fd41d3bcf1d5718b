package org.mandap.test;

import java.util.ArrayList;
import java.util.List;

/**
 * An activity that does not keep the bridge's contract: no ExitPopup, a
 * rewarded video with the wrong signature and an interstitial that throws.
 */
public final class BareActivity {
    static final List<String> calls = new ArrayList<>();

    private BareActivity() {}

    public static void displayInterstitial() {
        calls.add("displayInterstitial");
        throw new IllegalStateException("no ad today");
    }

    public static void ShowRewardedVideo(int placement) {
        calls.add("ShowRewardedVideo");
    }
}
