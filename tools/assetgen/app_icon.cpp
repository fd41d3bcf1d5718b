/*
 * Draws one motif at whatever pixel size is asked for and saves it as PNG files. The public
 * function walks a fixed table of name, size and mask flag; each row gets a surface of its own, is
 * painted in fractions of that size, then written out. A row that fails adds a message instead of
 * ending the run, so an empty result means every icon was saved.
 */
#include "tools/assetgen/app_icon.h"

#include <cairo.h>

#include <filesystem>

#include "tools/assetgen/color.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

void drawIcon(cairo_t* cr, double size, bool maskable) {
    // A maskable icon fills its square; the motif stays within the middle 80%,
    // the circle every launcher's mask keeps.
    const double inset = maskable ? 0.0 : size * 0.04;
    const double motif = maskable ? 0.8 : 1.0;
    auto plate = [&](cairo_t* c) {
        if (maskable) {
            cairo_rectangle(c, 0, 0, size, size);
        } else {
            roundedRect(c, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.2);
        }
    };
    plate(cr);
    fillRadial(cr, size / 2, size * 0.45, size * 0.7, palette::magenta, palette::maroon);
    cairo_new_path(cr);

    cairo_save(cr);
    // Shrinks about the picture's centre, not its corner: at 0.8, a point at 0.12 of the width
    // lands at 0.5 + (0.12 - 0.5) * 0.8 = 0.196.
    cairo_translate(cr, size / 2, size / 2);
    cairo_scale(cr, motif, motif);
    cairo_translate(cr, -size / 2, -size / 2);
    mandala(cr, size / 2, size * 0.56, size * 0.3, 12, palette::marigold, palette::rani,
            palette::cream);
    garlandSwag(cr, size * 0.12, size * 0.16, size * 0.88, size * 0.16, size * 0.1, size * 0.045,
                7);
    sparkle(cr, size * 0.2, size * 0.8, size * 0.05);
    sparkle(cr, size * 0.82, size * 0.76, size * 0.04);
    cairo_restore(cr);

    // The rim goes on last, over the motif; half its 2% width falls outside the plate, within the
    // 4% inset.
    if (!maskable) {
        plate(cr);
        cairo_set_line_width(cr, size * 0.02);
        setColor(cr, palette::gold);
        cairo_stroke(cr);
    }
}

std::string writeIcon(const std::string& path, int size, bool maskable) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, size, maskable);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return path + ": " + cairo_status_to_string(status);
    return {};
}

}  // namespace

std::vector<std::string> writeAppIcons(const std::string& dir) {
    std::vector<std::string> errors;
    std::error_code ec;
    // A folder that cannot be made is not reported here; the failed writes below report it.
    std::filesystem::create_directories(dir, ec);
    const struct {
        const char* name;
        int size;
        bool maskable;
    } icons[] = {{"icon-192.png", 192, false},
                 {"icon-512.png", 512, false},
                 {"icon-maskable-512.png", 512, true}};
    for (const auto& icon : icons) {
        std::string error = writeIcon(dir + "/" + icon.name, icon.size, icon.maskable);
        if (!error.empty()) errors.push_back(error);
    }
    return errors;
}

}  // namespace assetgen
