package org.mandap.engine;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** The platform's utility class; on the desktop a vibration is only written down. */
public final class EngineHelper {
    /** Each vibration asked for, in milliseconds. */
    public static final List<Integer> vibrations = Collections.synchronizedList(new ArrayList<>());

    private EngineHelper() {}

    public static void vibrate(int ms) {
        vibrations.add(ms);
    }
}
