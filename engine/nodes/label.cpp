#include "engine/nodes/label.h"

#include "engine/services/font.h"

namespace engine {

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    return createAutoreleased<Label>(text, fontFile, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
    text_ = text;
    font_ = fontFile;
    fontSize_ = fontSize;
    measure();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    measure();
}

void Label::setFontSize(float size) {
    if (size <= 0.0f || size == fontSize_) return;
    fontSize_ = size;
    measure();
}

void Label::enableOutline(const Color4B& c, float width) {
    outlineColor_ = c;
    outlineWidth_ = width > 0.0f ? width : 0.0f;
    measure();
}

void Label::measure() {
    TextSize s = measureText(font_, fontSize_, text_, outlineWidth_);
    setContentSize(Size(s.width, s.height));
}

std::string Label::getDescription() const {
    return "\"" + text_ + "\"";
}

}  // namespace engine
