#pragma once
// A line of text in a TrueType font, with an optional outline; its content size
// is the measured text, so it is hit-tested and laid out like a sprite.

#include <string>

#include "engine/nodes/draw_list.h"
#include "engine/nodes/node.h"

namespace engine {

class Label : public Node {
  public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return look_.text; }
    const std::string& getFontFile() const { return look_.font; }
    float getFontSize() const { return look_.size; }
    // Re-measures, so the content size (and the hit box) follow the new size.
    void setFontSize(float size);

    void setTextColor(const Color4B& c) { look_.color = c; }
    const Color4B& getTextColor() const { return look_.color; }
    // An outline of width points around each glyph; width 0 turns it off.
    void enableOutline(const Color4B& c, float width);
    const Color4B& getOutlineColor() const { return look_.outlineColor; }
    float getOutlineWidth() const { return look_.outlineWidth; }

    std::string getDescription() const override;
    void describeDrawing(DrawItem& item) const override;

  protected:
    Label();
    bool init(const std::string& text, const std::string& fontFile, float fontSize);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    void measure();

    TextLook look_;
};

}  // namespace engine
