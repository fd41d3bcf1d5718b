#pragma once
// A picture from an asset file, drawn centred on its position. A picture that
// cannot be loaded is one log line and shows a placeholder at the size the
// asset generator made it; one the generator does not know gives an empty
// sprite (size 0, never hit).

#include <memory>
#include <string>

#include "engine/nodes/blend_func.h"
#include "engine/nodes/node.h"

namespace engine {

struct Picture;
using PicturePtr = std::shared_ptr<const Picture>;

class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& pictureFile);

    // Swaps the picture; the content size becomes the new picture's size.
    void setTexture(const std::string& pictureFile);
    const std::string& getPictureFile() const { return file_; }
    // nullptr for an empty sprite; a placeholder (placeholderPicture) for a
    // picture that cannot be read.
    const PicturePtr& getPicture() const { return picture_; }

    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    std::string getDescription() const override;
    void describeDrawing(DrawItem& item) const override;

  protected:
    Sprite();
    bool init() override { return true; }
    bool init(const std::string& pictureFile);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::string file_;
    PicturePtr picture_;
    BlendFunc blend_;
};

}  // namespace engine
