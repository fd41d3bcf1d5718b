#include "engine/services/png_file.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A pixel's `bpp` bytes (R, G, B and maybe A) as one word, R lowest. Three
// bytes are put together in registers: through memory, the word would wait
// for the bytes' stores.
template <size_t bpp>
inline uint32_t loadPixel(const unsigned char* at) {
    if constexpr (bpp == 4) {
        uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    } else {
        return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
               static_cast<uint32_t>(at[2]) << 16;
    }
}

template <size_t bpp>
inline void storePixel(unsigned char* at, uint32_t v) {
    if constexpr (bpp == 4) {
        std::memcpy(at, &v, 4);
    } else {
        at[0] = static_cast<unsigned char>(v);
        at[1] = static_cast<unsigned char>(v >> 8);
        at[2] = static_cast<unsigned char>(v >> 16);
    }
}

// A pixel loaded as above, as premultiplied ARGB32.
template <size_t bpp>
inline uint32_t argbOf(uint32_t v) {
    uint32_t r = v & 0xff, g = (v >> 8) & 0xff, b = (v >> 16) & 0xff;
    if (bpp == 3) return 0xff000000u | r << 16 | g << 8 | b;
    uint32_t a = v >> 24;
    if (a == 0) return 0;
    if (a != 0xff) {
        r = premultiplied(a, r);
        g = premultiplied(a, g);
        b = premultiplied(a, b);
    }
    return a << 24 | r << 16 | g << 8 | b;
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
    for (png_uint_32 y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(d.rows[y]);
        for (png_uint_32 x = 0; x < width; ++x) out[x] = argbOf<4>(loadPixel<4>(d.rows[y] + 4 * x));
    }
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
// pixel unfiltered and turned into premultiplied ARGB32 in one pass.

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(
        libdeflate_alloc_decompressor());
    return d.get();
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

// Byte by byte on the four bytes of a word, without carries between them.
inline uint32_t addBytes(uint32_t x, uint32_t y) {
    return ((x & 0x7f7f7f7fu) + (y & 0x7f7f7f7fu)) ^ ((x ^ y) & 0x80808080u);
}

inline uint32_t averageBytes(uint32_t x, uint32_t y) {  // rounded down
    return (x & y) + (((x ^ y) & 0xfefefefeu) >> 1);
}

#if defined(__SSE2__)
inline __m128i absolute16(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}
#else
inline unsigned paethByte(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<unsigned>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}
#endif

// One row: `in` its filtered bytes, `prev` the row above unfiltered (zeros
// above the first), `cur` where its unfiltered bytes go (for the row below),
// `out` its ARGB32 pixels. False for a filter the format does not have.
template <size_t bpp>
bool decodeRow(int filter, const unsigned char* in, const unsigned char* prev, unsigned char* cur,
               uint32_t* out, int width) {
    auto put = [&](int x, uint32_t v) {
        storePixel<bpp>(cur + bpp * x, v);
        out[x] = argbOf<bpp>(v);
    };
    uint32_t left = 0;
    switch (filter) {
        case 0:
            for (int x = 0; x < width; ++x) put(x, loadPixel<bpp>(in + bpp * x));
            return true;
        case 1:
            for (int x = 0; x < width; ++x) {
                left = addBytes(loadPixel<bpp>(in + bpp * x), left);
                put(x, left);
            }
            return true;
        case 2:
            for (int x = 0; x < width; ++x)
                put(x, addBytes(loadPixel<bpp>(in + bpp * x), loadPixel<bpp>(prev + bpp * x)));
            return true;
        case 3:
            for (int x = 0; x < width; ++x) {
                left = addBytes(loadPixel<bpp>(in + bpp * x),
                                averageBytes(left, loadPixel<bpp>(prev + bpp * x)));
                put(x, left);
            }
            return true;
        case 4: {
#if defined(__SSE2__)
            // Each channel in a 16-bit lane: the predictor is whichever of
            // left (a), above (b) and above-left (c) is nearest a + b - c,
            // ties going to a, then b.
            const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0xff);
            __m128i a = zero, c = zero;
            for (int x = 0; x < width; ++x) {
                __m128i b = _mm_unpacklo_epi8(
                    _mm_cvtsi32_si128(static_cast<int>(loadPixel<bpp>(prev + bpp * x))), zero);
                __m128i v = _mm_unpacklo_epi8(
                    _mm_cvtsi32_si128(static_cast<int>(loadPixel<bpp>(in + bpp * x))), zero);
                __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
                __m128i pc = absolute16(_mm_add_epi16(pa, pb));
                pa = absolute16(pa);
                pb = absolute16(pb);
                __m128i takeC = _mm_cmpgt_epi16(pb, pc);
                __m128i nearer = _mm_or_si128(_mm_and_si128(takeC, c), _mm_andnot_si128(takeC, b));
                __m128i notA = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
                __m128i predictor =
                    _mm_or_si128(_mm_and_si128(notA, nearer), _mm_andnot_si128(notA, a));
                a = _mm_and_si128(_mm_add_epi16(v, predictor), low);
                c = b;
                put(x, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(a, zero))));
            }
#else
            for (int x = 0; x < width; ++x) {
                uint32_t above = loadPixel<bpp>(prev + bpp * x),
                         corner = x ? loadPixel<bpp>(prev + bpp * (x - 1)) : 0,
                         v = loadPixel<bpp>(in + bpp * x), p = 0;
                for (size_t i = 0; i < bpp; ++i) {
                    unsigned predictor = paethByte((left >> 8 * i) & 0xff, (above >> 8 * i) & 0xff,
                                                   (corner >> 8 * i) & 0xff);
                    p |= ((((v >> 8 * i) & 0xff) + predictor) & 0xff) << 8 * i;
                }
                left = p;
                put(x, p);
            }
#endif
            return true;
        }
        default:
            return false;
    }
}

// Frees the pixels of a surface made over our own memory.
const cairo_user_data_key_t kOwnedPixels{};

// The inflated rows go at the end of the picture's own pixel memory, which
// is made that much larger where it needs to be (by a byte a row, for RGBA):
// each pixel is written at or before the first byte of the inflated rows not
// yet read, so the picture is made with no second buffer of its size.
template <size_t bpp>
cairo_surface_t* unfilterInPlace(libdeflate_decompressor* inflater, const unsigned char* stream,
                                 size_t streamSize, int width, int height, std::string& error) {
    const size_t rowBytes = bpp * static_cast<size_t>(width) + 1,
                 rawSize = rowBytes * static_cast<size_t>(height),
                 stride = 4 * static_cast<size_t>(width),
                 pixelBytes = stride * static_cast<size_t>(height),
                 total = std::max(rawSize, pixelBytes);
    // Made first: should it throw, decode() catches it with nothing to free.
    std::vector<unsigned char> rows(2 * (rowBytes - 1), 0);
    auto* memory = static_cast<unsigned char*>(std::malloc(total));
    if (!memory) {
        error = "out of memory";
        return nullptr;
    }
    unsigned char* raw = memory + (total - rawSize);
    size_t used = 0, inflated = 0;
    const std::string sizeText = std::to_string(width) + "x" + std::to_string(height);
    auto refuse = [&](std::string why) {
        std::free(memory);
        error = std::move(why);
        return nullptr;
    };
    switch (libdeflate_deflate_decompress_ex(inflater, stream + 2, streamSize - 2, raw, rawSize,
                                             &used, &inflated)) {
        case LIBDEFLATE_SUCCESS:
            break;
        case LIBDEFLATE_INSUFFICIENT_SPACE:
            return refuse("more image data than a " + sizeText + " picture holds");
        default:
            return refuse("the image data is damaged (not valid deflate data)");
    }
    if (inflated < rawSize) return refuse("less image data than a " + sizeText + " picture holds");
    const size_t rest = streamSize - 2 - used;
    if (rest < 4) return refuse("the image data ends without its checksum");
    if (be32(stream + 2 + used) != libdeflate_adler32(1, raw, rawSize))
        return refuse("the image data's checksum (Adler-32) does not match it");
    if (rest > 4) return refuse("bytes after the end of the image data");
    unsigned char *prev = rows.data(), *cur = prev + (rowBytes - 1);
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = raw + static_cast<size_t>(y) * rowBytes;
        auto* out = reinterpret_cast<uint32_t*>(memory + static_cast<size_t>(y) * stride);
        if (!decodeRow<bpp>(in[0], in + 1, prev, cur, out, width))
            return refuse("row " + std::to_string(y) + " has an unknown filter (" +
                          std::to_string(in[0]) + ")");
        std::swap(prev, cur);
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        memory, CAIRO_FORMAT_ARGB32, width, height, static_cast<int>(stride));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kOwnedPixels, memory, std::free) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return refuse("out of memory");
    }
    return surface;
}

cairo_surface_t* decodePlain(const unsigned char* data, size_t size, const Layout& layout,
                             std::string& error) {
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
    if (!inflater) {
        error = "out of memory";
        return nullptr;
    }
    return layout.opaque ? unfilterInPlace<3>(inflater, stream, streamSize, layout.width,
                                              layout.height, error)
                         : unfilterInPlace<4>(inflater, stream, streamSize, layout.width,
                                              layout.height, error);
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
    try {
        return layout.plain ? decodePlain(data, size, layout, error)
                            : decodeWithLibpng(data, size, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return nullptr;
    }
}

}  // namespace engine::png
