/*
 * Loads PNG files into shared pictures, and keeps a running count of the memory they take so that
 * it stays under a cap. loadPicture reads and checks a file at once but leaves its bytes pending
 * in the Picture; the first call to surface() decodes them and drops the bytes. Memory is reserved
 * before it is handed to a picture, and the picture's destructor gives back whatever it still
 * holds. Pictures and placeholders sit in separate maps, where a null entry records a failure. The
 * maps and the count have no lock, so calls must not overlap between threads.
 */
#include "engine/services/picture_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/assets.h"
#include "engine/services/picture_sizes.h"
#include "engine/services/png_file.h"

namespace engine {

// A checked PNG file whose pixels are not decoded yet, or a placeholder not
// painted yet (no bytes).
struct PictureFile {
    std::string bytes;
    png::Layout layout;
    bool placeholder = false;

    // Picture befriends only this struct, so these setters are how the free functions below reach
    // its private members.
    static void setSurface(Picture& picture, cairo_surface_t* surface) {
        picture.surface_ = surface;
    }
    static void setPending(Picture& picture, std::unique_ptr<PictureFile> file) {
        picture.pending_ = std::move(file);
    }
    // Takes a const picture because counted_ is mutable. The amount must already have been
    // reserved, since the destructor will release it.
    static void setCounted(const Picture& picture, size_t bytes) { picture.counted_ = bytes; }
};

namespace {

// A name maps to null once it has failed, so the failure is logged only once.
std::unordered_map<std::string, PicturePtr>& cache() {
    static std::unordered_map<std::string, PicturePtr> pictures;
    return pictures;
}

size_t& countedBytes() {
    // A plain number has no destructor, so pictures destroyed with the maps at program exit can
    // still subtract from it.
    static size_t total = 0;
    return total;
}

size_t decodedBytes(int width, int height) {
    // Four bytes a pixel: a picture at the side limit, 8192 x 8192, counts 256 MB, half of the
    // cap.
    return size_t(4) * static_cast<size_t>(width) * static_cast<size_t>(height);
}

std::string megabytes(size_t bytes) {
    // Rounds up, so a single byte reads as 1 MB and not 0 MB.
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Counts `bytes` against kMaxDecodedPictureBytes; false, with why, when they
// would take the pictures past it.
bool reserve(size_t bytes, std::string& error) {
    size_t& total = countedBytes();
    // The total never exceeds the cap, so this subtraction cannot wrap, as adding a huge `bytes`
    // to the total could. A refusal leaves the total unchanged.
    if (bytes > kMaxDecodedPictureBytes - total) {
        error = megabytes(bytes) + " would take the decoded pictures past their cap of " +
                megabytes(kMaxDecodedPictureBytes) + ", " + megabytes(total) + " in use";
        return false;
    }
    total += bytes;
    return true;
}

void release(size_t bytes) {
    countedBytes() -= std::min(bytes, countedBytes());
}

// A grey box with a darker frame and a cross: plainly a stand-in, never
// mistaken for the picture, visible on light and dark backgrounds.
cairo_surface_t* paintPlaceholder(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through a surface in an error state, not a null pointer, and that
    // object still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    // A sixteenth of the shorter side, kept between 1 and 4 pixels: a 48 x 200 box gets a line of
    // 3.
    const double line = std::clamp(std::min(width, height) / 16.0, 1.0, 4.0);
    cairo_set_source_rgba(cr, 0.80, 0.80, 0.82, 0.9);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0.35, 0.35, 0.40, 1.0);
    cairo_set_line_width(cr, line);
    // Moved in by half the line width, because a stroke is centred on its path and its outer half
    // would otherwise be cut off at the edge.
    cairo_rectangle(cr, line / 2, line / 2, width - line, height - line);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, width, height);
    cairo_move_to(cr, width, 0);
    cairo_line_to(cr, 0, height);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

std::unordered_map<std::string, PicturePtr>& placeholders() {
    static std::unordered_map<std::string, PicturePtr> pictures;
    return pictures;
}

// Takes over the caller's reference: a surface in an error state is destroyed here and gives null,
// a good one belongs to the returned picture. Nothing is counted against the cap here; a caller
// that reserved memory sets the count itself.
PicturePtr wrap(const std::string& name, cairo_surface_t* decoded, std::string* error,
                bool opaque = false) {
    cairo_status_t status = cairo_surface_status(decoded);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(status);
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    PictureFile::setSurface(*picture, decoded);
    picture->width = cairo_image_surface_get_width(decoded);
    picture->height = cairo_image_surface_get_height(decoded);
    picture->name = name;
    picture->opaque = opaque;
    return picture;
}

// The bytes of a file in one read; false, with why, when they cannot be read
// or alone would pass the cap on decoded pictures (they count against it
// until the picture is decoded).
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const auto total = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // Checked before the resize below, so an oversized file never causes an allocation of its
    // size.
    if (total > kMaxDecodedPictureBytes) {
        error = "a file of " + megabytes(static_cast<size_t>(total)) + ", past the cap of " +
                megabytes(kMaxDecodedPictureBytes) + " on decoded pictures";
        return false;
    }
    bytes.resize(static_cast<size_t>(total));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace

Picture::~Picture() {
    if (surface_) cairo_surface_destroy(surface_);
    release(counted_);
}

void Picture::decodePending() const {
    // Emptying pending_ first means this runs once per picture: even if no surface comes out of
    // it, later calls to surface() do not try again.
    std::unique_ptr<PictureFile> file = std::move(pending_);
    if (file->placeholder) {
        surface_ = paintPlaceholder(width, height);
        return;
    }
    std::string error;
    surface_ = png::decode(reinterpret_cast<const unsigned char*>(file->bytes.data()),
                           file->bytes.size(), file->layout, error);
    // The file's bytes go now; the decoded size stays counted.
    release(file->bytes.size());
    // For a 100 x 50 picture from a 3000-byte file, the count starts at 3000 + 20000 and drops to
    // 20000 here. The total and the picture's share must go down together, or the destructor would
    // release the file's bytes a second time.
    counted_ -= std::min(counted_, file->bytes.size());
    if (surface_) return;
    // The file passed its checks when it was loaded, so the picture keeps its
    // size; what it shows is lost, and said so once.
    log("picture unreadable: " + name + " (" + error + ")");
    surface_ = paintPlaceholder(width, height);
}

namespace {

// The picture of a file, not yet decoded, its size counted against the cap.
PicturePtr readPicture(const std::string& name, const std::string& path, std::string& error) {
    auto file = std::make_unique<PictureFile>();
    if (!readWholeFile(path, file->bytes, error) ||
        !png::check(reinterpret_cast<const unsigned char*>(file->bytes.data()), file->bytes.size(),
                    kMaxPictureSide, file->layout, error))
        return nullptr;
    // Both sizes are counted, because the file's bytes and the decoded pixels exist side by side
    // while decoding.
    const size_t counted =
        file->bytes.size() + decodedBytes(file->layout.width, file->layout.height);
    // Made before the reservation, so running out of memory here leaves nothing counted. Once
    // setCounted has run, dropping the picture returns its share.
    auto loaded = std::make_shared<Picture>();
    if (!reserve(counted, error)) {
        error = std::to_string(file->layout.width) + "x" + std::to_string(file->layout.height) +
                " decoded: " + error;
        return nullptr;
    }
    PictureFile::setCounted(*loaded, counted);
    loaded->width = file->layout.width;
    loaded->height = file->layout.height;
    loaded->name = name;
    loaded->opaque = file->layout.opaque;
    PictureFile::setPending(*loaded, std::move(file));
    return loaded;
}

}  // namespace

PicturePtr loadPicture(const std::string& name) {
    auto& pictures = cache();
    // A hit may be null: the name failed before, and neither the disk nor the log is touched
    // again.
    if (auto found = pictures.find(name); found != pictures.end()) return found->second;

    const std::string path = assetPath(name);
    std::string error;
    PicturePtr picture;
    switch (regularFileProblem(path, &error)) {
        case FileProblem::missing:
            log("picture missing: " + name + " (" + error + ")");
            break;
        case FileProblem::unreadable:
            log("picture unreadable: " + name + " (" + error + ")");
            break;
        case FileProblem::none:
            try {
                picture = readPicture(name, path, error);
            } catch (const std::bad_alloc&) {
                error = "out of memory";
            }
            // Both a refusal by readPicture and running out of memory end here, with one log line.
            if (!picture) log("picture unreadable: " + name + " (" + error + ")");
            break;
    }
    // Stored even when null, which is what makes a failure stick until addPicture or
    // clearPictureCache removes it.
    pictures.emplace(name, picture);
    return picture;
}

PicturePtr placeholderPicture(const std::string& name) {
    auto& known = placeholders();
    if (auto found = known.find(name); found != known.end()) return found->second;
    PicturePtr made;
    if (std::optional<PictureSize> size = generatedPictureSize(name)) {
        auto picture = std::make_shared<Picture>();
        picture->width = size->width;
        picture->height = size->height;
        picture->name = name;
        // The memory is reserved now although painting waits for surface(), so a placeholder
        // accepted here cannot be refused when it is drawn.
        std::string error;
        // Past the cap the stand-in keeps its box and shows nothing.
        if (reserve(decodedBytes(size->width, size->height), error)) {
            PictureFile::setCounted(*picture, decodedBytes(size->width, size->height));
            auto pending = std::make_unique<PictureFile>();
            pending->placeholder = true;
            PictureFile::setPending(*picture, std::move(pending));
        } else {
            log("picture placeholder not drawn: " + name + " (" + error + ")");
        }
        made = std::move(picture);
    }
    // A name the manifest lacks is stored as null too, so it is not looked up again until the
    // cache is cleared.
    known.emplace(name, made);
    return made;
}

void addPicture(const std::string& name, PicturePtr picture) {
    // Replaces any earlier entry, a remembered failure included. Sprites that hold the old picture
    // keep it alive through their own pointer.
    if (picture)
        cache()[name] = std::move(picture);
    else
        cache().erase(name);
}

PicturePtr findPicture(const std::string& name) {
    auto found = cache().find(name);
    // Null means either a name never loaded or one that failed; the caller cannot tell which.
    return found == cache().end() ? nullptr : found->second;
}

PicturePtr makePicture(const std::string& name, int width, int height) {
    std::string error;
    auto picture =
        wrap(name, cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &error);
    if (!picture)
        log("picture " + name + ": cannot make " + std::to_string(width) + "x" +
            std::to_string(height) + " (" + error + ")");
    return picture;
}

PicturePtr decodePng(const std::string& name, const void* data, size_t size, std::string* error) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    png::Layout layout;
    std::string why;
    cairo_surface_t* surface = nullptr;
    // The order matters: the header is checked for its size, the memory reserved, and only then
    // are pixels decoded. If decoding fails, the reservation is handed back at once.
    if (png::check(bytes, size, kMaxPictureSide, layout, why) &&
        reserve(decodedBytes(layout.width, layout.height), why)) {
        surface = png::decode(bytes, size, layout, why);
        if (!surface) release(decodedBytes(layout.width, layout.height));
    }
    if (!surface) {
        if (error) *error = why;
        return nullptr;
    }
    PicturePtr picture;
    try {
        picture = wrap(name, surface, error, layout.opaque);
    } catch (const std::bad_alloc&) {
        cairo_surface_destroy(surface);
        if (error) *error = "out of memory";
    }
    // The reservation passes to the picture, whose destructor returns it, or is released here when
    // there is no picture to carry it.
    if (picture)
        PictureFile::setCounted(*picture, decodedBytes(layout.width, layout.height));
    else
        release(decodedBytes(layout.width, layout.height));
    return picture;
}

void clearPictureCache() {
    // Only the maps let go: a picture still held elsewhere lives on, and stays counted until its
    // last holder drops it.
    cache().clear();
    placeholders().clear();
    forgetPictureSizes();
}

}  // namespace engine
