/*
 * Reads and writes the grown-ups' switches in the engine's store, with the table supplying key,
 * label and default. set() also applies music and effects to the running game, while applyStored()
 * does so once at launch.
 */
#include "app/grown_up_settings.h"

#include "app/effects_switch.h"
#include "app/globals.h"
#include "app/keys.h"
#include "engine/services/services.h"

namespace grown_ups {

// Rows must stay in the order of the Setting enum, since info() indexes by its value: CalmMotion
// is 5 and must be the sixth row.
const SettingInfo kSettings[kSettingCount] = {
    {Setting::Music, keys::Music, "Music", true},
    {Setting::SoundEffects, keys::SoundEffects, "Sound effects", true},
    {Setting::Vibration, keys::Vibration, "Vibration", true},
    {Setting::ColourShapes, keys::ColourShapes, "Shapes on colours", false},
    {Setting::ParentalGate, keys::ParentalGate, "Ask before leaving", false},
    {Setting::CalmMotion, keys::CalmMotion, "Calm motion", false},
};

const SettingInfo& info(Setting s) {
    return kSettings[static_cast<int>(s)];
}

bool isOn(Setting s) {
    const SettingInfo& i = info(s);
    const engine::Store& store = engine::store();
    // A stored false must win over a default of true, hence the test for the key and not for the
    // value.
    return store.has(i.key) ? store.getBool(i.key) : i.byDefault;
}

namespace {

void applyMusic(bool on) {
    music = on;
    engine::audio().setMusicVolume(on ? 1.0f : 0.0f);
}

}  // namespace

void set(Setting s, bool on) {
    engine::Store& store = engine::store();
    store.setBool(info(s).key, on);
    store.flush();
    if (s == Setting::Music) applyMusic(on);
    if (s == Setting::SoundEffects) setEffectsAudible(on);
}

void applyStored() {
    // Only a stored choice touches the session: a fresh store keeps the
    // launch exactly as it was.
    if (engine::store().has(keys::Music)) music = isOn(Setting::Music);
    setEffectsAudible(isOn(Setting::SoundEffects));
}

}  // namespace grown_ups
