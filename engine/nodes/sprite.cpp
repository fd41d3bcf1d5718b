/*
 * Ties a node's content size to a shared picture loaded by file name; creating a sprite with a
 * name and swapping its picture later both go through setTexture.
 */
#include "engine/nodes/sprite.h"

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
    // Kept even when loading fails, so the description still tells which file was asked for.
    file_ = pictureFile;
    // loadPicture reports a missing file; the sprite simply shows nothing.
    picture_ = pictureFile.empty() ? nullptr : loadPicture(pictureFile);
    if (picture_)
        setContentSize(
            Size(static_cast<float>(picture_->width), static_cast<float>(picture_->height)));
    else
        setContentSize(Size::ZERO);
}

std::string Sprite::getDescription() const {
    return file_;
}

}  // namespace engine
