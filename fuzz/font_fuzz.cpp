// Fuzzes the font loading wrapper: a file of any bytes opened as the game opens
// its fonts, and measured the way labels are when it opens.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/services/font.h"
#include "fuzz/fuzz_support.h"

namespace {

// Every input is written to a file, as fonts are opened by path: in memory
// when the machine has a tmpfs (on a disk, the writes take most of the time).
std::string& fontPath() {
    static std::string path = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/mandap-font-fuzz-XXXXXX"
                                                            : "/tmp/mandap-font-fuzz-XXXXXX";
        int fd = mkstemp(pattern.data());
        if (fd >= 0) close(fd);
        return pattern;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    std::atexit([] { unlink(fontPath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* out = std::fopen(fontPath().c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    std::string error;
    cairo_font_face_t* face = engine::openFontFile(fontPath(), &error);
    // cairo may keep a face (and FreeType its mapping of the file) after the
    // last reference goes: the next input gets a file of its own, never this
    // one rewritten under it.
    unlink(fontPath().c_str());
    if (!face) {
        fuzz::require(!error.empty(), "a refused font says why");
        return 0;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, 24);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t text;
    cairo_text_extents(cr, "Mandap AB 12", &text);
    cairo_move_to(cr, 0, 6);
    cairo_show_text(cr, "AB");
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(face);
    return 0;
}
