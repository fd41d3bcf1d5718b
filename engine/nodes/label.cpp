/*
 * Keeps a text's look in look_ and derives the node's content size from it: each change of string,
 * size or outline goes through measure(), while describeDrawing() hands the same look_ to the
 * renderer.
 */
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
    look_.text = text;
    look_.font = fontFile;
    look_.size = fontSize;
    measure();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == look_.text) return;
    look_.text = text;
    measure();
}

void Label::setFontSize(float size) {
    if (size <= 0.0f || size == look_.size) return;
    look_.size = size;
    measure();
}

void Label::enableOutline(const Color4B& c, float width) {
    look_.outlineColor = c;
    // A negative width is stored as 0, so measure() is not given one from here.
    look_.outlineWidth = width > 0.0f ? width : 0.0f;
    measure();
}

void Label::measure() {
    TextSize s = measureText(look_.font, look_.size, look_.text, look_.outlineWidth);
    setContentSize(Size(s.width, s.height));
}

void Label::describeDrawing(DrawItem& item) const {
    item.kind = DrawKind::LABEL;
    // The item gets the address of look_, so the label has to outlive the item's use.
    item.text = &look_;
    item.color = getColor();
    item.contentHeight = getContentSize().height;
}

std::string Label::getDescription() const {
    return "\"" + look_.text + "\"";
}

}  // namespace engine
