#include "engine/services/picture_cache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/memory_budgets.h"
#include "engine/services/assets.h"
#include "engine/services/png_file.h"

namespace engine {

// A checked PNG file whose pixels are not decoded yet.
struct PictureFile {
    std::string bytes;
    png::Layout layout;

    static void setSurface(Picture& picture, cairo_surface_t* surface) {
        picture.surface_ = surface;
        count(picture);
    }
    // Counts the picture's pixels among the decoded ones.
    static void count(const Picture& picture);
    static void setPending(Picture& picture, std::unique_ptr<PictureFile> file) {
        picture.pending_ = std::move(file);
    }
};

namespace {

// A name maps to null once it has failed, so the failure is logged only once.
// `fromFile`: read from the assets, so it can be read again once let go.
struct Cached {
    PicturePtr picture;
    bool fromFile = false;
};

std::unordered_map<std::string, Cached>& cache() {
    static std::unordered_map<std::string, Cached> pictures;
    return pictures;
}

#if defined(__GLIBC__)
// glibc serves a large block from the heap once one that size was freed, and
// the heap keeps its pages: pictures decoded and let go scene after scene
// then leave the process twice its live size. Pixels are kept out of the heap
// (a block of this size or more is mapped on its own and unmapped when freed).
constexpr size_t kMappedBlock = size_t{128} << 10;
const bool pixelsMapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlock)) == 1;
#endif

size_t decodedBytes = 0;
uint64_t released = 0;
bool reportedOverBudget = false;

// Past the budget, pictures no node uses go now rather than at the next
// change of scene; a scene that needs more than the budget itself is said
// once, so it is found while it is made.
void keepWithinBudget() {
    if (decodedBytes <= kDecodedPictureBudget) return;
    releaseUnusedPictures();
    if (decodedBytes > kDecodedPictureBudget && !reportedOverBudget) {
        reportedOverBudget = true;
        log("pictures in use take " + std::to_string(decodedBytes >> 20) + " MB, over their " +
            std::to_string(kDecodedPictureBudget >> 20) + " MB budget");
    }
}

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

// The bytes of a file in one read; false, with why, when they cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const auto total = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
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

void PictureFile::count(const Picture& picture) {
    if (!picture.surface_) return;
    picture.bytes_ = static_cast<size_t>(cairo_image_surface_get_stride(picture.surface_)) *
                     static_cast<size_t>(cairo_image_surface_get_height(picture.surface_));
    decodedBytes += picture.bytes_;
}

Picture::~Picture() {
    decodedBytes -= bytes_;
    if (surface_) cairo_surface_destroy(surface_);
}

void Picture::decodePending() const {
    std::unique_ptr<PictureFile> file = std::move(pending_);
    std::string error;
    surface_ = png::decode(reinterpret_cast<const unsigned char*>(file->bytes.data()),
                           file->bytes.size(), file->layout, error);
    if (surface_) {
        PictureFile::count(*this);
        keepWithinBudget();
        return;
    }
    // The file passed its checks when it was loaded, so the picture keeps its
    // size; what it shows is lost, and said so once.
    log("picture unreadable: " + name + " (" + error + ")");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
    PictureFile::count(*this);
}

PicturePtr loadPicture(const std::string& name) {
    auto& pictures = cache();
    if (auto found = pictures.find(name); found != pictures.end()) return found->second.picture;

    std::string path = assetPath(name);
    std::error_code ec;
    PicturePtr picture;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log("picture missing: " + name + " (no file " + path + ")");
    } else {
        std::string error;
        auto file = std::make_unique<PictureFile>();
        if (readWholeFile(path, file->bytes, error) &&
            png::check(reinterpret_cast<const unsigned char*>(file->bytes.data()),
                       file->bytes.size(), kMaxPictureSide, file->layout, error)) {
            auto loaded = std::make_shared<Picture>();
            loaded->width = file->layout.width;
            loaded->height = file->layout.height;
            loaded->name = name;
            loaded->opaque = file->layout.opaque;
            PictureFile::setPending(*loaded, std::move(file));
            picture = std::move(loaded);
        } else {
            log("picture unreadable: " + name + " (" + error + ")");
        }
    }
    pictures.emplace(name, Cached{picture, true});
    return picture;
}

void addPicture(const std::string& name, PicturePtr picture) {
    if (picture)
        cache()[name] = Cached{std::move(picture), false};
    else
        cache().erase(name);
}

PicturePtr findPicture(const std::string& name) {
    auto found = cache().find(name);
    return found == cache().end() ? nullptr : found->second.picture;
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
    if (png::check(bytes, size, kMaxPictureSide, layout, why))
        surface = png::decode(bytes, size, layout, why);
    if (!surface) {
        if (error) *error = why;
        return nullptr;
    }
    return wrap(name, surface, error, layout.opaque);
}

void clearPictureCache() {
    cache().clear();
    reportedOverBudget = false;
}

void releaseUnusedPictures() {
    auto& pictures = cache();
    for (auto it = pictures.begin(); it != pictures.end();) {
        const Cached& c = it->second;
        if (c.fromFile && c.picture && c.picture.use_count() == 1) {
            it = pictures.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
#if defined(__GLIBC__)
    // And the small blocks freed with them go back to the system.
    (void)pixelsMapped;
    malloc_trim(0);
#endif
}

size_t decodedPictureBytes() {
    return decodedBytes;
}

uint64_t picturesReleased() {
    return released;
}

}  // namespace engine
