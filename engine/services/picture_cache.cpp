#include "engine/services/picture_cache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/assets.h"

namespace engine {
namespace {

// A name maps to null once it has failed, so the failure is logged only once.
std::unordered_map<std::string, PicturePtr>& cache() {
    static std::unordered_map<std::string, PicturePtr> pictures;
    return pictures;
}

// The renderer and the tint cache read pixels as premultiplied ARGB32, whatever
// format cairo chose for the file (RGB24 for a PNG without alpha).
cairo_surface_t* toArgb32(cairo_surface_t* decoded) {
    if (cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_ARGB32) return decoded;
    int w = cairo_image_surface_get_width(decoded);
    int h = cairo_image_surface_get_height(decoded);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    cairo_surface_flush(argb);
    return argb;
}

PicturePtr wrap(const std::string& name, cairo_surface_t* decoded, std::string* error) {
    cairo_status_t status = cairo_surface_status(decoded);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(status);
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    bool opaque = cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_RGB24;
    cairo_surface_t* surface = toArgb32(decoded);
    status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(status);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->surface = surface;
    picture->width = cairo_image_surface_get_width(surface);
    picture->height = cairo_image_surface_get_height(surface);
    picture->name = name;
    picture->opaque = opaque;
    return picture;
}

// Reads `n` bytes at `offset` of a picture's bytes; false when they are not all there.
using ByteReader = std::function<bool(size_t offset, unsigned char* out, size_t n)>;

uint32_t be32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | static_cast<uint32_t>(at[3]);
}

// Checked before anything is decoded, over the `total` bytes of a PNG: the
// size its header claims, and that no chunk claims more bytes than there are
// (the decoder sets memory aside for what a chunk claims: gigabytes, for a
// file of a few hundred bytes). Bytes that do not start like a PNG are left
// for the decoder to reject.
bool chunksAllowed(const ByteReader& read, size_t total, std::string* error) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[8];
    if (!read(0, head, 8) || std::memcmp(head, kSignature, 8) != 0) return true;
    for (size_t at = 8; at + 8 <= total;) {
        unsigned char chunk[8];
        if (!read(at, chunk, 8)) return true;
        uint64_t length = be32(chunk);
        if (length + 12 > total - at) {
            if (error)
                *error = "a chunk claims " + std::to_string(length) + " bytes, more than the " +
                         std::to_string(total) + " of the file";
            return false;
        }
        if (at == 8 && std::memcmp(chunk + 4, "IHDR", 4) == 0 && length >= 8) {
            unsigned char size[8];
            if (!read(at + 8, size, 8)) return true;
            uint32_t width = be32(size), height = be32(size + 4);
            if (width > kMaxPictureSide || height > kMaxPictureSide) {
                if (error)
                    *error = std::to_string(width) + "x" + std::to_string(height) +
                             " is larger than " + std::to_string(kMaxPictureSide) + " on a side";
                return false;
            }
        }
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return true;
}

struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t offset = 0;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<MemoryReader*>(closure);
    if (length > reader->size - reader->offset) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Picture::~Picture() {
    if (surface) cairo_surface_destroy(surface);
}

PicturePtr loadPicture(const std::string& name) {
    auto& pictures = cache();
    if (auto found = pictures.find(name); found != pictures.end()) return found->second;

    std::string path = assetPath(name);
    std::error_code ec;
    PicturePtr picture;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log("picture missing: " + name + " (no file " + path + ")");
    } else {
        std::string error;
        std::ifstream in(path, std::ios::binary);
        auto fromFile = [&in](size_t offset, unsigned char* out, size_t n) {
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
            return in.gcount() == static_cast<std::streamsize>(n);
        };
        size_t total = static_cast<size_t>(std::filesystem::file_size(path, ec));
        if (ec)
            error = ec.message();
        else if (chunksAllowed(fromFile, total, &error))
            picture = wrap(name, cairo_image_surface_create_from_png(path.c_str()), &error);
        if (!picture) log("picture unreadable: " + name + " (" + error + ")");
    }
    pictures.emplace(name, picture);
    return picture;
}

void addPicture(const std::string& name, PicturePtr picture) {
    if (picture)
        cache()[name] = std::move(picture);
    else
        cache().erase(name);
}

PicturePtr findPicture(const std::string& name) {
    auto found = cache().find(name);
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
    MemoryReader reader{static_cast<const unsigned char*>(data), size};
    auto fromMemory = [&reader](size_t offset, unsigned char* out, size_t n) {
        if (offset > reader.size || n > reader.size - offset) return false;
        std::memcpy(out, reader.data + offset, n);
        return true;
    };
    if (!chunksAllowed(fromMemory, size, error)) return nullptr;
    return wrap(name, cairo_image_surface_create_from_png_stream(readFromMemory, &reader), error);
}

void clearPictureCache() {
    cache().clear();
}

}  // namespace engine
