// The spa's pictures whose size is a hit area: the brush and its markers, the
// shower's spray proxy and the water drops the towel wipes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/assetgen/registry.h"

using namespace assetgen;

namespace {

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* s = static_cast<std::pair<const Bytes*, size_t>*>(closure);
    if (s->second + length > s->first->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(s->first->data() + s->second, length, data);
    s->second += length;
    return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface decode(const std::string& name) {
    const Recipe* r = allRecipes().find(name);
    if (!r) throw std::runtime_error("no recipe for " + name);
    const Bytes png = r->make();
    std::pair<const Bytes*, size_t> reader{&png, 0};
    return Surface(cairo_image_surface_create_from_png_stream(readBytes, &reader),
                   cairo_surface_destroy);
}

int alphaAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return static_cast<int>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
}

}  // namespace

TEST(SpaPictures, HitAreasHaveTheirSizes) {
    const struct {
        const char* name;
        int w, h;
    } sizes[] = {
        {"fire.png", 32, 32}, {"dummyShower.png", 120, 40}, {"Spa Water Drops.png", 28, 40}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        Surface png = decode(s.name);
        EXPECT_EQ(cairo_image_surface_get_width(png.get()), s.w);
        EXPECT_EQ(cairo_image_surface_get_height(png.get()), s.h);
    }
}

TEST(SpaPictures, TheBrushIsASoftRoundDot) {
    // Opaque in the middle so a stroke erases cleanly, soft at the rim so its
    // edge does not show, nothing in the corners.
    Surface brush = decode("fire.png");
    EXPECT_EQ(alphaAt(brush.get(), 16, 16), 255);
    EXPECT_EQ(alphaAt(brush.get(), 16, 6), 255);
    const int rim = alphaAt(brush.get(), 16, 1);
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 200);
    EXPECT_EQ(alphaAt(brush.get(), 0, 0), 0);
    EXPECT_EQ(alphaAt(brush.get(), 31, 31), 0);
}
