#pragma once
// Decoded pictures shared by every sprite that shows them, looked up by asset
// file name. A picture that cannot be loaded is reported once and then stays
// missing, so a wrong name costs one log line, not one per frame.

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct PictureFile;

// A picture: premultiplied ARGB32 in a cairo image surface.
struct Picture {
    int width = 0, height = 0;
    std::string name;
    // True when the file had no alpha channel, so the renderer may blit it
    // without blending.
    bool opaque = false;

    // The pixels, owned by the picture. A picture loaded from a file is decoded
    // the first time they are asked for (most pictures a headless run loads are
    // only asked for their size); if its image data then turns out damaged,
    // that is logged once and the picture stays transparent. Null only when
    // no surface of the picture's size could be made.
    cairo_surface_t* surface() const {
        if (pending_) decodePending();
        return surface_;
    }

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

  private:
    friend struct PictureFile;
    void decodePending() const;

    mutable cairo_surface_t* surface_ = nullptr;
    // What this picture holds against kMaxDecodedPictureBytes.
    mutable size_t counted_ = 0;
    // The checked bytes of the file, until they are decoded.
    mutable std::unique_ptr<PictureFile> pending_;
};
using PicturePtr = std::shared_ptr<const Picture>;

// A picture wider or taller than this is refused before it is decoded: a small
// file can claim a size that would take gigabytes.
constexpr int kMaxPictureSide = 8192;

// The most that the pictures loaded from files (and particle textures) may
// take together, decoded, with the files' bytes they hold until then: a
// picture that would take them past it is refused like a damaged file. The
// game's own pictures, every one loaded at once, take about 280 MB.
constexpr size_t kMaxDecodedPictureBytes = size_t(512) << 20;

// By asset file name (engine::assetPath), cached by name. Null when the file is
// missing, is not a regular file, is not a PNG, is damaged (a chunk cut short
// or with a bad CRC, a bad header, chunks out of order), is larger than
// kMaxPictureSide on a side, would pass kMaxDecodedPictureBytes, or memory
// runs out; the first such lookup of a name writes a log line. The pixels are
// decoded when first asked for (Picture::surface).
PicturePtr loadPicture(const std::string& name);

// What a sprite shows for a picture that loadPicture cannot give: a grey box
// with a cross, at the size the asset generator made the picture (the sizes
// manifest), so a button still has its place and its box. Null when the
// manifest does not name the picture. Cached by name, apart from the pictures.
PicturePtr placeholderPicture(const std::string& name);

// Registers an in-memory picture under a name (embedded particle textures,
// tests); a later loadPicture of that name returns it. A null picture forgets
// the name, so the next lookup goes to the file again.
void addPicture(const std::string& name, PicturePtr picture);

// The cached picture of a name, without touching the disk or the log.
PicturePtr findPicture(const std::string& name);

// A new transparent picture (helper for tests and generators); not cached.
// Null, with a log line, when cairo cannot make a surface of that size.
PicturePtr makePicture(const std::string& name, int width, int height);

// Decodes PNG bytes held in memory, at once. Null on damaged data or a picture larger
// than kMaxPictureSide, with the reason in *error when given; nothing is logged or cached, so the
// caller words the failure.
PicturePtr decodePng(const std::string& name, const void* data, size_t size,
                     std::string* error = nullptr);

// Forgets every cached picture and every remembered failure.
void clearPictureCache();

}  // namespace engine
