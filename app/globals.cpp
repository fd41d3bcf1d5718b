#include "app/globals.h"

int WhichLevel = 1;
bool TapNext = false;
bool choise_mhedi_View = false;
bool MainSCreenShow = false;
engine::Vec2 ScrollMainten(0.0f, 0.0f);
bool music = true;
bool timer_work = false;
int ChoiseLevel = 0;
int choise_cirlce = 1;
int var_ScoreCounter = 0;
int Var_Counter = 0;
int var_Duration = 0;
std::string High_Score[10];
std::string High_Score11[10];

int Dress_M = 0, Nose_Ring = 0, Eye_Ring = 0, Blush = 0, Eye_Sahdow = 0, eye_ball = 0, Eye_Lash = 0,
    lips_stick = 0, Neck_Less = 0, Tikoo = 0, Hair = 0, bindi = 0;

int Dressup_boy = 0, Neckless_boy = 0, Shafa_boy = 0;

bool isIphone5 = false;
bool isIphone5Done = true;
int i5_Height = 0;
int i5hight = 80;
int i5_Height1 = 80;
int maintan = 1;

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
    WhichLevel = 1;
    TapNext = false;
    choise_mhedi_View = false;
    MainSCreenShow = false;
    ScrollMainten = engine::Vec2(0.0f, 0.0f);
    music = true;
    timer_work = false;
    ChoiseLevel = 0;
    choise_cirlce = 1;
    var_ScoreCounter = 0;
    Var_Counter = 0;
    var_Duration = 0;
    for (auto& s : High_Score) s.clear();
    for (auto& s : High_Score11) s.clear();
    for (int* g : {&Dress_M, &Nose_Ring, &Eye_Ring, &Blush, &Eye_Sahdow, &eye_ball, &Eye_Lash,
                   &lips_stick, &Neck_Less, &Tikoo, &Hair, &bindi})
        *g = 0;
    Dressup_boy = Neckless_boy = Shafa_boy = 0;
    isIphone5 = false;
    isIphone5Done = true;
    i5_Height = 0;
    i5hight = 80;
    i5_Height1 = 80;
    maintan = 1;
}
