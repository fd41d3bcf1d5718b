#include "app/globals_dump.h"

#include "app/globals.h"
#include "engine/core/number_text.h"

namespace {

std::string text(bool b) {
    return b ? "true" : "false";
}
std::string text(int i) {
    return std::to_string(i);
}

std::string text(float f) {
    if (f == 0.0f) f = 0.0f;  // -768 * 0 is -0; a script should still match "(0, 0)"
    return engine::numberText(f);
}

std::string text(const engine::Vec2& v) {
    return "(" + text(v.x) + ", " + text(v.y) + ")";
}

template <size_t N>
std::string text(const std::string (&table)[N]) {
    std::string out;
    for (size_t i = 0; i < N; ++i) {
        if (i) out += ',';
        out += table[i];
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> globalsAsText() {
    return {
        {"WhichLevel", text(WhichLevel)},
        {"TapNext", text(TapNext)},
        {"choise_mhedi_View", text(choise_mhedi_View)},
        {"MainSCreenShow", text(MainSCreenShow)},
        {"ScrollMainten", text(ScrollMainten)},
        {"music", text(music)},
        {"timer_work", text(timer_work)},
        {"ChoiseLevel", text(ChoiseLevel)},
        {"choise_cirlce", text(choise_cirlce)},
        {"var_ScoreCounter", text(var_ScoreCounter)},
        {"Var_Counter", text(Var_Counter)},
        {"var_Duration", text(var_Duration)},
        {"High_Score", text(High_Score)},
        {"High_Score11", text(High_Score11)},
        {"Dress_M", text(Dress_M)},
        {"Nose_Ring", text(Nose_Ring)},
        {"Eye_Ring", text(Eye_Ring)},
        {"Blush", text(Blush)},
        {"Eye_Sahdow", text(Eye_Sahdow)},
        {"eye_ball", text(eye_ball)},
        {"Eye_Lash", text(Eye_Lash)},
        {"lips_stick", text(lips_stick)},
        {"Neck_Less", text(Neck_Less)},
        {"Tikoo", text(Tikoo)},
        {"Hair", text(Hair)},
        {"bindi", text(bindi)},
        {"Dressup_boy", text(Dressup_boy)},
        {"Neckless_boy", text(Neckless_boy)},
        {"Shafa_boy", text(Shafa_boy)},
        {"isIphone5", text(isIphone5)},
        {"isIphone5Done", text(isIphone5Done)},
        {"i5_Height", text(i5_Height)},
        {"i5hight", text(i5hight)},
        {"i5_Height1", text(i5_Height1)},
        {"maintan", text(maintan)},
        {"AppActivityClassName", AppActivityClassName},
        {"str", text(str)},
        {"strThumb", text(strThumb)},
        {"strUsed", text(strUsed)},
        {"strThumbM", text(strThumbM)},
    };
}

bool globalAsText(const std::string& name, std::string& value) {
    for (auto& [n, v] : globalsAsText()) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}
