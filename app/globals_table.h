#pragma once
// The one list of the game's globals and their start values. globals.cpp
// defines them and puts them back from it, globals_dump.cpp reads and sets
// them by name from it. A new global is a declaration in globals.h and a row
// here.
//
//   VAR(name, start)  a variable: starts at `start`, resetGlobals() puts it back
//   TABLE(name)       a table of store key names: starts empty
//   CONSTANT(name)    a fixed table (defined in globals.cpp): read, never set

#define MANDAP_GLOBALS(VAR, TABLE, CONSTANT) \
    VAR(WhichLevel, 1)                       \
    VAR(TapNext, false)                      \
    VAR(choise_mhedi_View, false)            \
    VAR(MainSCreenShow, false)               \
    VAR(ScrollMainten, engine::Vec2::ZERO)   \
    VAR(music, true)                         \
    VAR(timer_work, false)                   \
    VAR(ChoiseLevel, 0)                      \
    VAR(choise_cirlce, 1)                    \
    VAR(var_ScoreCounter, 0)                 \
    VAR(Var_Counter, 0)                      \
    VAR(var_Duration, 0)                     \
    TABLE(High_Score)                        \
    TABLE(High_Score11)                      \
    VAR(Dress_M, 0)                          \
    VAR(Nose_Ring, 0)                        \
    VAR(Eye_Ring, 0)                         \
    VAR(Blush, 0)                            \
    VAR(Eye_Sahdow, 0)                       \
    VAR(eye_ball, 0)                         \
    VAR(Eye_Lash, 0)                         \
    VAR(lips_stick, 0)                       \
    VAR(Neck_Less, 0)                        \
    VAR(Tikoo, 0)                            \
    VAR(Hair, 0)                             \
    VAR(bindi, 0)                            \
    VAR(Dressup_boy, 0)                      \
    VAR(Neckless_boy, 0)                     \
    VAR(Shafa_boy, 0)                        \
    VAR(isIphone5, false)                    \
    VAR(isIphone5Done, true)                 \
    VAR(i5_Height, 0)                        \
    VAR(i5hight, 80)                         \
    VAR(i5_Height1, 80)                      \
    VAR(maintan, 1)                          \
    CONSTANT(AppActivityClassName)           \
    CONSTANT(str)                            \
    CONSTANT(strThumb)                       \
    CONSTANT(strUsed)                        \
    CONSTANT(strThumbM)
