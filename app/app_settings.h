#pragma once
// The application's settings: the web and store addresses the title screen
// opens and the two games its poster promotes. One place, so a new address or
// poster is one edit here (the poster pictures are drawn from these names too).

namespace app_settings {

inline constexpr const char* kPrivacyPolicyAddress = "https://mandap.example/privacy";
// This game's own store page, behind the title screen's more-games badge.
inline constexpr const char* kStoreAddress = "https://mandap.example/store/mandap";

struct PromotedGame {
    const char* title;         // drawn on its poster
    const char* tagline;       // drawn under the title
    const char* poster;        // picture file of its poster
    const char* storeAddress;  // opened by a tap on the poster
};

// The poster shown is picked by the "PosterNo" key, 0 or 1.
inline constexpr int kPromotedGameCount = 2;
inline constexpr PromotedGame kPromotedGames[kPromotedGameCount] = {
    {"Rangoli Rush", "Draw bright rangoli before the guests arrive!", "Poster_RangoliRush.png",
     "https://mandap.example/store/rangoli-rush"},
    {"Patang Party", "Fly kites over the rooftops at Uttarayan!", "Poster_PatangParty.png",
     "https://mandap.example/store/patang-party"},
};

}  // namespace app_settings
