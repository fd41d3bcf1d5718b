/*
 * Defines the process-wide variables by expanding the list in globals_table.h, and resets them by
 * expanding the same list with other macros, so both use the same start value. The constant tables
 * are spelled out here because the list only names them.
 */
#include "app/globals.h"

#include "app/globals_table.h"

// The type comes from the extern declaration in globals.h, so a row without one does not compile;
// VAR(WhichLevel, 1) defines an int starting at 1.
#define MANDAP_DEFINE_VAR(name, start) decltype(name) name = start;
#define MANDAP_DEFINE_TABLE(name) decltype(name) name;
// Constants expand to nothing, since resetGlobals() cannot assign to them.
#define MANDAP_NOTHING(name)
MANDAP_GLOBALS(MANDAP_DEFINE_VAR, MANDAP_DEFINE_TABLE, MANDAP_NOTHING)

const char* AppActivityClassName = "org/mandap/game/AppActivity";

const std::string str[3] = {"Boy_Dress_Thmub_", "Boy_Necklace_Thmub_", "Boy_Sehra_Thmub_"};

const std::string strThumb[6] = {"Dressp_Bindi_thumb_",    "Dressp_Dress_thumb_",
                                 "Dressp_Earring_thumb_",  "Dressp_Hair_thumb_",
                                 "Dressp_Nexklace_thumb_", "Dressp_NoseRing_thumb_"};

// Nothing draws from this table; it names the "worn" variants of the bride's
// panel pictures in the same order as strThumb.
const std::string strUsed[6] = {"Dressp_Bindi_used_",    "Dressp_Dress_used_",
                                "Dressp_Earring_used_",  "Dressp_Hair_used_",
                                "Dressp_Nexklace_used_", "Dressp_NoseRing_used_"};

const std::string strThumbM[10] = {"Makup_Side_Panle_hair_",     "Makup_Side_Panle_bindi_",
                                   "Makup_Side_Panle_eyerball_", "Makup_Side_Panle_eyerlash_",
                                   "Makup_Side_Panle_blush_",    "Makup_Side_Panle_eyershedow_",
                                   "Makup_Side_Panle_lips_",     "Makup_Side_Panle_NoseRing_",
                                   "Makup_Side_Panle_eyering_",  "Makup_Side_Panle_Necklace_"};

void resetGlobals() {
#define MANDAP_RESET_VAR(name, start) name = start;
#define MANDAP_RESET_TABLE(name) \
    for (std::string & key : name) key.clear();
    MANDAP_GLOBALS(MANDAP_RESET_VAR, MANDAP_RESET_TABLE, MANDAP_NOTHING)
}
