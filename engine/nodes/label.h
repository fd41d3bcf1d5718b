#pragma once
// A line of text in a TrueType font, with an optional outline; its content size
// is the measured text, so it is hit-tested and laid out like a sprite.

#include <string>

#include "engine/nodes/node.h"

namespace engine {

class Label : public Node {
  public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return font_; }
    float getFontSize() const { return fontSize_; }
    // Re-measures, so the content size (and the hit box) follow the new size.
    void setFontSize(float size);

    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }
    // An outline of width points around each glyph; width 0 turns it off.
    void enableOutline(const Color4B& c, float width);
    const Color4B& getOutlineColor() const { return outlineColor_; }
    float getOutlineWidth() const { return outlineWidth_; }

    std::string getDescription() const override;

  protected:
    Label();
    bool init(const std::string& text, const std::string& fontFile, float fontSize);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    void measure();

    std::string text_;
    std::string font_;
    float fontSize_ = 12.0f;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    float outlineWidth_ = 0.0f;
};

}  // namespace engine
