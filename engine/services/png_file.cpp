#include "engine/services/png_file.h"

#include <libdeflate.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::png {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t be32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | static_cast<uint32_t>(at[3]);
}

bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

std::string typeOf(const unsigned char* type) {
    return std::string(reinterpret_cast<const char*>(type), 4);
}

bool isLetter(unsigned char c) {
    c |= 0x20;
    return c >= 'a' && c <= 'z';
}

// The bit depths the format allows for each colour type.
bool validKind(int colour, int depth) {
    switch (colour) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t offset = 0;
};

// What a libpng decode leaves behind for its caller, kept out of the function
// that libpng may jump out of.
struct PngDecode {
    MemoryReader input;
    std::string message;
    cairo_surface_t* surface = nullptr;
    png_bytep* rows = nullptr;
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

// A row of RGB or RGBA bytes as premultiplied ARGB32 (in place when `out` is `px`).
template <size_t bpp>
void toArgb(const unsigned char* px, uint32_t* out, int width) {
    for (int x = 0; x < width; ++x, px += bpp) {
        uint32_t r = px[0], g = px[1], b = px[2], a = bpp == 4 ? px[3] : 0xff;
        if (a == 0) {
            r = g = b = 0;
        } else if (a != 0xff) {
            r = premultiplied(a, r);
            g = premultiplied(a, g);
            b = premultiplied(a, b);
        }
        out[x] = a << 24 | r << 16 | g << 8 | b;
    }
}

// Only plain data lives here: libpng leaves it by longjmp on an error. The
// expansions are those of cairo's own PNG reader, so every file decodes to the
// same pixels. The chunks' CRCs were checked with the file, so libpng skips
// them; it still checks the image data.
bool decodePngInto(PngDecode& d, png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &d.input, readPngBytes);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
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
    for (png_uint_32 y = 0; y < height; ++y)
        toArgb<4>(d.rows[y], reinterpret_cast<uint32_t*>(d.rows[y]), static_cast<int>(width));
    cairo_surface_mark_dirty(d.surface);
    return true;
}

cairo_surface_t* decodeWithLibpng(const unsigned char* data, size_t size, std::string& error) {
    PngDecode d;
    d.input = MemoryReader{data, size};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, pngFailed, pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && decodePngInto(d, png, info);
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::free(d.rows);
    if (!ok) {
        error = d.message.empty() ? "out of memory" : d.message;
        if (d.surface) cairo_surface_destroy(d.surface);
        return nullptr;
    }
    return d.surface;
}

// The plain path: the image data inflated by libdeflate in one go, then each
// row unfiltered and turned into premultiplied ARGB32 while it is in the cache.

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(
        libdeflate_alloc_decompressor());
    return d.get();
}

// The inflated rows of the last picture, kept between pictures: a fresh
// buffer of a few megabytes would be paid again in page faults each time.
unsigned char* scratch(size_t size) {
    thread_local std::unique_ptr<unsigned char[]> buffer;
    thread_local size_t capacity = 0;
    if (size > capacity) {
        buffer.reset(new (std::nothrow) unsigned char[size]);
        capacity = buffer ? size : 0;
    }
    return buffer.get();
}

// The image data as one run of bytes: the IDAT chunk itself when there is one
// (as there nearly always is), else their bodies joined into `joined`.
void imageData(const unsigned char* data, size_t size, std::vector<unsigned char>& joined,
               const unsigned char*& stream, size_t& streamSize) {
    stream = nullptr;
    streamSize = 0;
    int count = 0;
    for (size_t at = 8; at + 12 <= size;) {
        const uint32_t length = be32(data + at);
        const unsigned char* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (count++ == 0) {
                stream = type + 4;
                streamSize = length;
            } else {
                if (count == 2) joined.assign(stream, stream + streamSize);
                joined.insert(joined.end(), type + 4, type + 4 + length);
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + static_cast<size_t>(length);
    }
    if (count > 1) {
        stream = joined.data();
        streamSize = joined.size();
    }
}

inline unsigned char paeth(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place, `prev` being the row above unfiltered
// (zeros above the first). False for a filter the format does not have.
template <size_t bpp>
bool unfilter(int filter, unsigned char* row, const unsigned char* prev, size_t n) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = bpp; i < n; ++i)
                row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i)
                row[i] = static_cast<unsigned char>(row[i] + (prev[i] >> 1));
            for (size_t i = bpp; i < n; ++i)
                row[i] = static_cast<unsigned char>(row[i] + ((row[i - bpp] + prev[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < bpp; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
            for (size_t i = bpp; i < n; ++i)
                row[i] = static_cast<unsigned char>(row[i] +
                                                    paeth(row[i - bpp], prev[i], prev[i - bpp]));
            return true;
        default:
            return false;
    }
}

template <size_t bpp>
bool unfilterRows(unsigned char* raw, cairo_surface_t* surface, int width, int height,
                  std::string& error) {
    const size_t n = static_cast<size_t>(width) * bpp, rowBytes = n + 1;
    std::vector<unsigned char> zeros(n, 0);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    const unsigned char* prev = zeros.data();
    for (int y = 0; y < height; ++y) {
        unsigned char* row = raw + static_cast<size_t>(y) * rowBytes;
        if (!unfilter<bpp>(row[0], row + 1, prev, n)) {
            error = "row " + std::to_string(y) + " has an unknown filter (" +
                    std::to_string(row[0]) + ")";
            return false;
        }
        toArgb<bpp>(row + 1, reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * stride),
                    width);
        prev = row + 1;
    }
    return true;
}

cairo_surface_t* decodePlain(const unsigned char* data, size_t size, const Layout& layout,
                             std::string& error) {
    const int bpp = layout.opaque ? 3 : 4;
    const size_t rawSize =
        (static_cast<size_t>(layout.width) * bpp + 1) * static_cast<size_t>(layout.height);
    std::vector<unsigned char> joined;
    const unsigned char* stream = nullptr;
    size_t streamSize = 0;
    imageData(data, size, joined, stream, streamSize);
    // A zlib stream: a two-byte header, the deflate data, an Adler-32 of what it inflates to.
    if (streamSize < 2 || (stream[0] & 0x0f) != 8 || (stream[0] >> 4) > 7 ||
        ((stream[0] << 8) | stream[1]) % 31 != 0 || (stream[1] & 0x20)) {
        error = "the image data is not a zlib stream";
        return nullptr;
    }
    libdeflate_decompressor* inflater = decompressor();
    unsigned char* raw = scratch(rawSize);
    if (!inflater || !raw) {
        error = "out of memory";
        return nullptr;
    }
    size_t used = 0, inflated = 0;
    const std::string size_text =
        std::to_string(layout.width) + "x" + std::to_string(layout.height);
    switch (libdeflate_deflate_decompress_ex(inflater, stream + 2, streamSize - 2, raw, rawSize,
                                             &used, &inflated)) {
        case LIBDEFLATE_SUCCESS:
            break;
        case LIBDEFLATE_INSUFFICIENT_SPACE:
            error = "more image data than a " + size_text + " picture holds";
            return nullptr;
        default:
            error = "the image data is damaged (not valid deflate data)";
            return nullptr;
    }
    if (inflated < rawSize) {
        error = "less image data than a " + size_text + " picture holds";
        return nullptr;
    }
    const size_t rest = streamSize - 2 - used;
    if (rest < 4) {
        error = "the image data ends without its checksum";
        return nullptr;
    }
    if (be32(stream + 2 + used) != libdeflate_adler32(1, raw, rawSize)) {
        error = "the image data's checksum (Adler-32) does not match it";
        return nullptr;
    }
    if (rest > 4) {
        error = "bytes after the end of the image data";
        return nullptr;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        error = "out of memory";
        return nullptr;
    }
    cairo_surface_flush(surface);
    bool ok = bpp == 3 ? unfilterRows<3>(raw, surface, layout.width, layout.height, error)
                       : unfilterRows<4>(raw, surface, layout.width, layout.height, error);
    if (!ok) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

bool check(const unsigned char* data, size_t size, int maxSide, Layout& out, std::string& error) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return fail(error, "not a PNG file");
    int colour = 0, depth = 0, interlace = 0;
    bool others = false;
    bool header = false, palette = false, transparency = false, imageData = false,
         afterImageData = false;
    for (size_t at = 8;;) {
        if (size - at < 12)
            return fail(error, at == size ? "the file ends before its end chunk"
                                          : "the file ends inside a chunk");
        const uint64_t length = be32(data + at);
        const unsigned char* type = data + at + 4;
        const unsigned char* body = type + 4;
        // The decoder would set memory aside for what a chunk claims:
        // gigabytes, for a file of a few hundred bytes.
        if (length + 12 > size - at)
            return fail(error, "a chunk claims " + std::to_string(length) +
                                   " bytes, more than the " + std::to_string(size) +
                                   " of the file");
        for (int i = 0; i < 4; ++i)
            if (!isLetter(type[i])) return fail(error, "a chunk's type is not four letters");
        if (libdeflate_crc32(0, type, static_cast<size_t>(length) + 4) != be32(body + length))
            return fail(error, "the " + typeOf(type) + " chunk's CRC does not match its bytes");
        auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        if (!header) {
            if (!is("IHDR")) return fail(error, "the file does not start with a header chunk");
            if (length != 13) return fail(error, "the header chunk is not 13 bytes");
            const uint32_t width = be32(body), height = be32(body + 4);
            if (width > static_cast<uint32_t>(maxSide) || height > static_cast<uint32_t>(maxSide))
                return fail(error, std::to_string(width) + "x" + std::to_string(height) +
                                       " is larger than " + std::to_string(maxSide) + " on a side");
            if (width == 0 || height == 0) return fail(error, "the header claims no pixels");
            depth = body[8];
            colour = body[9];
            if (!validKind(colour, depth))
                return fail(error, "no such kind of PNG (colour type " + std::to_string(colour) +
                                       ", " + std::to_string(depth) + " bits)");
            if (body[10] != 0 || body[11] != 0)
                return fail(error, "an unknown compression or filter method");
            if (body[12] > 1) return fail(error, "an unknown interlace method");
            interlace = body[12];
            out.width = static_cast<int>(width);
            out.height = static_cast<int>(height);
            header = true;
        } else if (is("IHDR")) {
            return fail(error, "a second header chunk");
        } else if (is("IDAT")) {
            if (afterImageData) return fail(error, "the image data is split by another chunk");
            if (colour == 3 && !palette)
                return fail(error, "a palette picture without a palette before its image data");
            imageData = true;
        } else if (is("IEND")) {
            if (!imageData) return fail(error, "no image data");
            break;
        } else {
            afterImageData = imageData;
            if (is("PLTE")) {
                if (imageData) return fail(error, "the palette comes after the image data");
                if (colour == 3 && (length == 0 || length % 3 != 0 || length > 3 * 256))
                    return fail(error, "a palette of " + std::to_string(length) + " bytes");
                palette = true;
            } else if (is("tRNS")) {
                transparency = true;
            } else if (!(type[0] & 0x20)) {
                return fail(error, "an unknown critical chunk " + typeOf(type));
            }
            // Chunks that libpng (as cairo's reader uses it) reads and then
            // leaves every pixel as it is.
            others = others || !(is("bKGD") || is("pHYs") || is("tEXt") || is("zTXt") ||
                                 is("iTXt") || is("tIME"));
        }
        at += 12 + length;
    }
    out.opaque = (colour == 0 || colour == 2 || colour == 3) && !transparency;
    out.plain = depth == 8 && (colour == 2 || colour == 6) && interlace == 0 && !others;
    return true;
}

cairo_surface_t* decode(const unsigned char* data, size_t size, const Layout& layout,
                        std::string& error) {
    return layout.plain ? decodePlain(data, size, layout, error)
                        : decodeWithLibpng(data, size, error);
}

}  // namespace engine::png
