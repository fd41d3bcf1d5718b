#pragma once
// Everything one scene tells the next lives here: plain process-wide variables
// that start from their load values in each process. None is persisted; the
// store keys (app/keys.h) are what survives a restart.

#include <string>

#include "engine/core/math.h"

// The number in play: the activity number in the wedding chain (1..7), the
// level in the puzzle, the difficulty in two arcade games.
extern int WhichLevel;
extern bool TapNext;                // the last activity button was next, not home
extern bool choise_mhedi_View;      // mehndi view: true hands (activity 3), false feet (4)
extern bool MainSCreenShow;         // the first loading scene of the process has run
extern engine::Vec2 ScrollMainten;  // where the chooser puts its scrolled content
extern bool music;                  // music switched on by the player
extern bool timer_work;             // puzzle mode: false normal, true timed
extern int ChoiseLevel;             // arcade game chosen, 1..3
extern int choise_cirlce;           // difficulty code of the third arcade game
extern int var_ScoreCounter;
extern int Var_Counter;
extern int var_Duration;
extern std::string High_Score[10];    // store key names of one arcade game's best scores
extern std::string High_Score11[10];  // the same for another arcade game

// Makeup and bride dress-up choices: -1 nothing chosen, else item index + 1.
extern int Dress_M, Nose_Ring, Eye_Ring, Blush, Eye_Sahdow, eye_ball, Eye_Lash, lips_stick,
    Neck_Less, Tikoo, Hair, bindi;

// Starting items of the groom dress-up.
extern int Dressup_boy, Neckless_boy, Shafa_boy;

extern bool isIphone5;      // tall-screen layout; set at every launch
extern bool isIphone5Done;  // layout flag of the arcade scenes
extern int i5_Height;
extern int i5hight;
extern int i5_Height1;
extern int maintan;  // code of the scene last set up

// The host activity whose static methods the host bridge calls (JNI class path).
extern const char* AppActivityClassName;

// Picture-name prefixes of the dress-up and makeup panels.
extern const std::string str[3];
extern const std::string strThumb[6];
extern const std::string strUsed[6];
extern const std::string strThumbM[10];

// Puts every global back to its load value, as in a new process (tests).
void resetGlobals();
