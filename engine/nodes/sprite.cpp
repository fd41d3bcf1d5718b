#include "engine/nodes/sprite.h"

#include "engine/nodes/draw_list.h"

#include "engine/services/picture_cache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& pictureFile) {
    return createAutoreleased<Sprite>(pictureFile);
}

bool Sprite::init(const std::string& pictureFile) {
    setTexture(pictureFile);
    return true;
}

void Sprite::setTexture(const std::string& pictureFile) {
    file_ = pictureFile;
    // loadPicture reports a file it cannot read; the stand-in keeps the
    // sprite's size, so a button made of it can still be found and tapped.
    picture_ = pictureFile.empty() ? nullptr : loadPicture(pictureFile);
    if (!picture_ && !pictureFile.empty()) picture_ = placeholderPicture(pictureFile);
    if (picture_)
        setContentSize(
            Size(static_cast<float>(picture_->width), static_cast<float>(picture_->height)));
    else
        setContentSize(Size::ZERO);
}

void Sprite::describeDrawing(DrawItem& item) const {
    item.kind = DrawKind::SPRITE;
    item.picture = &picture_;
    item.blend = blend_;
    item.color = getColor();
}

std::string Sprite::getDescription() const {
    return file_;
}

}  // namespace engine
