/*
 * Builds the numbered store keys from an unpadded decimal number: LVVedio(3) gives "LV3Vedio".
 * Changing any fixed part would orphan values already stored under the old name.
 */
#include "app/keys.h"

namespace keys {

std::string LVVedio(int activity) {
    return "LV" + std::to_string(activity) + "Vedio";
}
std::string Level_Open(int index) {
    return "Level_Open" + std::to_string(index);
}
std::string Level_Open_Timer(int index) {
    return "Level_Open_Timer" + std::to_string(index);
}
std::string Level_complet_timer(int index) {
    return "Level_complet_timer" + std::to_string(index);
}
std::string High_Score_(int code) {
    return "High_Score_" + std::to_string(code);
}

}  // namespace keys
