/*
 * Defines the globals by expanding the shared row list once as definitions and again, inside
 * resetGlobals(), as assignments, so a new variable row gets both without an edit here; constants
 * are written out by hand.
 */
#include "app/globals.h"

#define MANDAP_VAR(type, name, start) type name = start;
#define MANDAP_TABLE(name, size) std::string name[size];
// Constant rows expand to nothing in both passes, so these two stay defined until the end of
// resetGlobals().
#define MANDAP_CONSTANT_TEXT(name)
#define MANDAP_CONSTANT_TABLE(name, size)
#include "app/globals_table.h"
#undef MANDAP_VAR
#undef MANDAP_TABLE

const char* AppActivityClassName = "org/mandap/game/AppActivity";

// A const at namespace scope is private to its file by default; the extern declarations in
// app/globals.h give these tables external linkage.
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
// The type is left out, which turns the same row into an assignment to the existing variable.
#define MANDAP_VAR(type, name, start) name = start;
#define MANDAP_TABLE(name, size) \
    for (std::string & key : name) key.clear();
#include "app/globals_table.h"
#undef MANDAP_VAR
#undef MANDAP_TABLE
#undef MANDAP_CONSTANT_TEXT
#undef MANDAP_CONSTANT_TABLE
}
