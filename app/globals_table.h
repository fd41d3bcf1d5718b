// The one list of the game's globals: each row holds a global's type, name and
// start value, and nothing else names them. Included several times, each time
// with the row macros defined for one use (no include guard on purpose):
// globals.h declares the globals from it, globals.cpp defines them and puts
// them back, globals_dump.cpp reads and sets them by name.
//
//   MANDAP_VAR(type, name, start)     a variable: resetGlobals() puts it back to `start`
//   MANDAP_TABLE(name, size)          a table of store key names: starts empty
//   MANDAP_CONSTANT_TEXT(name)        a fixed text (defined in globals.cpp)
//   MANDAP_CONSTANT_TABLE(name, size) a fixed table of texts (defined in globals.cpp)

// The number in play: the activity number in the wedding chain (1..7), the
// level in the puzzle, the difficulty in two arcade games.
MANDAP_VAR(int, WhichLevel, 1)
MANDAP_VAR(bool, TapNext, false)            // the last activity button was next, not home
MANDAP_VAR(bool, choise_mhedi_View, false)  // mehndi view: true hands (activity 3), false feet (4)
MANDAP_VAR(bool, MainSCreenShow, false)     // the first loading scene of the process has run
// Where the chooser puts its scrolled content.
MANDAP_VAR(engine::Vec2, ScrollMainten, engine::Vec2::ZERO)
MANDAP_VAR(bool, music, true)        // music switched on by the player
MANDAP_VAR(bool, timer_work, false)  // puzzle mode: false normal, true timed
MANDAP_VAR(int, ChoiseLevel, 0)      // arcade game chosen, 1..3
MANDAP_VAR(int, choise_cirlce, 1)    // difficulty code of the third arcade game
MANDAP_VAR(int, var_ScoreCounter, 0)
MANDAP_VAR(int, Var_Counter, 0)
MANDAP_VAR(int, var_Duration, 0)
MANDAP_TABLE(High_Score, 10)    // store key names of one arcade game's best scores
MANDAP_TABLE(High_Score11, 10)  // the same for another arcade game
// Makeup and bride dress-up choices: -1 nothing chosen, else item index + 1.
MANDAP_VAR(int, Dress_M, 0)
MANDAP_VAR(int, Nose_Ring, 0)
MANDAP_VAR(int, Eye_Ring, 0)
MANDAP_VAR(int, Blush, 0)
MANDAP_VAR(int, Eye_Sahdow, 0)
MANDAP_VAR(int, eye_ball, 0)
MANDAP_VAR(int, Eye_Lash, 0)
MANDAP_VAR(int, lips_stick, 0)
MANDAP_VAR(int, Neck_Less, 0)
MANDAP_VAR(int, Tikoo, 0)
MANDAP_VAR(int, Hair, 0)
MANDAP_VAR(int, bindi, 0)
// Starting items of the groom dress-up.
MANDAP_VAR(int, Dressup_boy, 0)
MANDAP_VAR(int, Neckless_boy, 0)
MANDAP_VAR(int, Shafa_boy, 0)
MANDAP_VAR(bool, isIphone5, false)     // tall-screen layout; set at every launch
MANDAP_VAR(bool, isIphone5Done, true)  // layout flag of the arcade scenes
MANDAP_VAR(int, i5_Height, 0)
MANDAP_VAR(int, i5hight, 80)
MANDAP_VAR(int, i5_Height1, 80)
MANDAP_VAR(int, maintan, 1)  // code of the scene last set up
// The host activity whose static methods the host bridge calls (JNI class path).
MANDAP_CONSTANT_TEXT(AppActivityClassName)
// Picture-name prefixes of the dress-up and makeup panels.
MANDAP_CONSTANT_TABLE(str, 3)
MANDAP_CONSTANT_TABLE(strThumb, 6)
MANDAP_CONSTANT_TABLE(strUsed, 6)
MANDAP_CONSTANT_TABLE(strThumbM, 10)
