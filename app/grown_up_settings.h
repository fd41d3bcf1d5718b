#pragma once
// The grown-ups' settings: music, sound effects, vibration, shapes on colours,
// asking before leaving the game and calm motion. Each lives in the store under its key and
// reads as its default while unset, and every default keeps the game exactly as
// it plays without the settings (all on but the shapes, the gate and calm
// motion).

namespace grown_ups {

enum class Setting { Music, SoundEffects, Vibration, ColourShapes, ParentalGate, CalmMotion };

struct SettingInfo {
    Setting setting;
    const char* key;    // app/keys.h
    const char* label;  // as the panel shows it
    bool byDefault;
};

inline constexpr int kSettingCount = 6;
extern const SettingInfo kSettings[kSettingCount];

const SettingInfo& info(Setting s);
bool isOn(Setting s);
// Stores and flushes at once, then applies it (music volume, effects).
void set(Setting s, bool on);

// At launch, before the first scene: the stored music switch becomes the
// session's, and stored silence for effects is applied.
void applyStored();

}  // namespace grown_ups
