#include "engine/services/picture_cache.h"

#include <png.h>

#include <cstdlib>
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

PicturePtr wrap(const std::string& name, cairo_surface_t* decoded, std::string* error,
                bool opaque = false) {
    cairo_status_t status = cairo_surface_status(decoded);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(status);
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    cairo_surface_t* surface = decoded;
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

// What a decode leaves behind for its caller, kept out of the function that
// libpng may jump out of.
struct PngDecode {
    MemoryReader input;
    std::string message;
    cairo_surface_t* surface = nullptr;
    png_bytep* rows = nullptr;
    bool opaque = false;
};

void readPngBytes(png_structp png, png_bytep out, size_t n) {
    auto* in = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (n > in->size - in->offset) png_error(png, "the file ends early");
    std::memcpy(out, in->data + in->offset, n);
    in->offset += n;
}

[[noreturn]] void pngFailed(png_structp png, png_const_charp message) {
    static_cast<PngDecode*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp) {}

// As cairo rounds it.
inline uint32_t premultiplied(uint32_t alpha, uint32_t colour) {
    uint32_t t = alpha * colour + 0x80;
    return (t + (t >> 8)) >> 8;
}

// The rows as premultiplied ARGB32 in place of the RGBA bytes libpng wrote.
void toPremultipliedArgb(PngDecode& d, int width, int height) {
    for (int y = 0; y < height; ++y) {
        unsigned char* px = d.rows[y];
        for (int x = 0; x < width; ++x, px += 4) {
            uint32_t a = px[3], r = px[0], g = px[1], b = px[2];
            if (a == 0) {
                r = g = b = 0;
            } else if (a != 0xff) {
                r = premultiplied(a, r);
                g = premultiplied(a, g);
                b = premultiplied(a, b);
            }
            uint32_t argb = a << 24 | r << 16 | g << 8 | b;
            std::memcpy(px, &argb, 4);
        }
    }
}

// Only plain data lives here: libpng leaves it by longjmp on an error. The
// expansions are those of cairo's own PNG reader, so every file decodes to the
// same pixels, and libpng checks every chunk's CRC and the image data as it
// would there.
bool decodePngInto(PngDecode& d, png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &d.input, readPngBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA))
        png_error(png, "an unsupported kind of PNG");
    if (width > static_cast<png_uint_32>(kMaxPictureSide) ||
        height > static_cast<png_uint_32>(kMaxPictureSide))
        png_error(png, "larger than the side limit");
    d.opaque = colour == PNG_COLOR_TYPE_RGB;
    d.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                           static_cast<int>(height));
    if (cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS) png_error(png, "out of memory");
    unsigned char* pixels = cairo_image_surface_get_data(d.surface);
    const int stride = cairo_image_surface_get_stride(d.surface);
    d.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (height ? height : 1)));
    if (!d.rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) d.rows[y] = pixels + static_cast<size_t>(y) * stride;
    png_read_image(png, d.rows);
    png_read_end(png, info);
    toPremultipliedArgb(d, static_cast<int>(width), static_cast<int>(height));
    cairo_surface_mark_dirty(d.surface);
    return true;
}

// Decodes PNG bytes straight into premultiplied ARGB32, which the renderer
// and the tint cache read whatever the file held.
PicturePtr decodeBytes(const std::string& name, const unsigned char* data, size_t size,
                       std::string* error) {
    PngDecode d;
    d.input = MemoryReader{data, size};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, pngFailed, pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && decodePngInto(d, png, info);
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::free(d.rows);
    if (!ok) {
        if (error) *error = d.message.empty() ? "out of memory" : d.message;
        if (d.surface) cairo_surface_destroy(d.surface);
        return nullptr;
    }
    return wrap(name, d.surface, error, d.opaque);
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
        std::string bytes;
        if (readWholeFile(path, bytes, error))
            picture = decodePng(name, bytes.data(), bytes.size(), &error);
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
    return decodeBytes(name, reader.data, reader.size, error);
}

void clearPictureCache() {
    cache().clear();
}

}  // namespace engine
