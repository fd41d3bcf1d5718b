package org.mandap.engine;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The platform's native alert. On the desktop nothing is shown: the alert is
 * written down and its id handed back, and whoever plays the user dismisses it
 * through the activity's alertDidDismiss.
 */
public final class EngineAlert {
    /** Each alert as "id|title|message|button1|button2|button3". */
    public static final List<String> alerts = Collections.synchronizedList(new ArrayList<>());

    /** When set, the next alert cannot be shown and null comes back. */
    public static volatile boolean failNext = false;

    private static int lastId = 0;

    private EngineAlert() {}

    public static synchronized String showNativeAlert(
            String title, String message, String button1, String button2, String button3) {
        if (failNext) {
            failNext = false;
            return null;
        }
        String id = "alert-" + (++lastId);
        alerts.add(String.join("|", id, title, message, button1, button2, button3));
        return id;
    }
}
