/*
 * Checks how text is measured, laid out and drawn, and how font files are opened, against two real
 * fonts read from system paths. Measuring gives the box of a text, while layout also gives each
 * line's text, x, width and baseline. One test feeds a layout to cairo and compares the resulting
 * extents with the box, tying the numbers to real glyphs. The rest cover bad UTF-8, a font that is
 * not there and files that must be refused.
 */
#include "engine/services/font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLobster = "/usr/share/fonts/opentype/lobster/lobster.otf";

TEST(FontTest, BoxGrowsWithTextAndOutlineButNotWithTheLettersHeight) {
    for (const char* font : {kDejaVu, kLobster}) {
        SCOPED_TRACE(font);
        TextSize short_ = measureText(font, 40, "ace", 0);
        TextSize long_ = measureText(font, 40, "ace ace", 0);
        // The ring rises above "ace" and the g and y hang below it, yet the height must match: it
        // comes from the font's ascent and descent, not from the letters used.
        TextSize tall = measureText(font, 40, "\xC3\x85gy", 0);  // "Ågy"
        TextSize outlined = measureText(font, 40, "ace", 3);
        TextSize bigger = measureText(font, 80, "ace", 0);

        EXPECT_GT(short_.width, 0);
        EXPECT_GT(long_.width, short_.width + 10);
        EXPECT_FLOAT_EQ(tall.height, short_.height);
        // The outline is added on both sides: 3 left and 3 right make 6, and likewise top and
        // bottom.
        EXPECT_FLOAT_EQ(outlined.width, short_.width + 6);
        EXPECT_FLOAT_EQ(outlined.height, short_.height + 6);
        EXPECT_NEAR(bigger.width, 2 * short_.width, 0.01);
    }
}

TEST(FontTest, LinesStackAndCentre) {
    TextLayout one = layoutText(kDejaVu, 30, "Mandap", 2);
    TextLayout two = layoutText(kDejaVu, 30, "Mandap\nhi", 2);
    ASSERT_EQ(two.lines.size(), 2u);
    const float lineHeight = one.ascent + one.descent;
    // Two lines plus the outline of 2 above and below, hence the 4. The outline is not repeated
    // between lines.
    EXPECT_FLOAT_EQ(two.size.height, 2 * lineHeight + 4);
    EXPECT_FLOAT_EQ(two.size.width, one.size.width);
    EXPECT_FLOAT_EQ(two.lines[0].baseline, 2 + one.ascent);
    EXPECT_FLOAT_EQ(two.lines[1].baseline - two.lines[0].baseline, lineHeight);
    // The short line sits in the middle of the wide one.
    EXPECT_NEAR(two.lines[1].x + two.lines[1].width / 2, two.size.width / 2, 1.0);

    // Empty text still yields one line, so its box keeps a full line's height; with no outline
    // nothing is added.
    TextLayout empty = layoutText(kDejaVu, 30, "", 0);
    EXPECT_EQ(empty.lines.size(), 1u);
    EXPECT_FLOAT_EQ(empty.size.height, lineHeight);
}

// Drawing the layout as the renderer does (stroke at twice the outline, round
// joins, then fill) must stay inside the measured box and nearly fill its width.
TEST(FontTest, OutlinedTextDrawnFromTheLayoutFitsItsBox) {
    for (const char* font : {kDejaVu, kLobster}) {
        SCOPED_TRACE(font);
        const float outline = 4;
        TextLayout layout = layoutText(font, 48, "Wedding\nfjord", outline);
        // One pixel is enough, as stroke extents are computed from the path and ignore the
        // surface's size.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(surface);
        setTextFont(cr, font, 48);
        // Both lines go into one path, so a single extents call covers the whole text.
        for (const TextLine& line : layout.lines) {
            cairo_move_to(cr, line.x, line.baseline);
            cairo_text_path(cr, line.text.c_str());
        }
        // A stroke is centred on its path, so a width of 8 leaves 4 outside the glyph. Round joins
        // keep sharp corners within that 4, where mitred ones could stick out further.
        cairo_set_line_width(cr, 2 * outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        double x1, y1, x2, y2;
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
        EXPECT_GE(x1, -0.01);
        EXPECT_LE(x2, layout.size.width + 0.01);
        EXPECT_GT(x2 - x1, layout.size.width - 8);
        EXPECT_GE(y1, -outline);  // accents may reach above the ascent, not far
        EXPECT_LE(y2, layout.size.height + 0.01);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}

TEST(FontTest, BadUtf8IsReplacedAndDoesNotSpoilLaterMeasurements) {
    TextSize before = measureText(kDejaVu, 20, "abc", 0);
    // 0xff never occurs in UTF-8 and 0xc3 lacks its second byte, so each becomes its own U+FFFD. A
    // cairo context keeps an error once it has one, hence the repeated measurement of "abc"
    // afterwards.
    TextLayout bad = layoutText(kDejaVu, 20, "a\xff\xc3", 0);
    ASSERT_EQ(bad.lines.size(), 1u);
    EXPECT_EQ(bad.lines[0].text, "a\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_GT(bad.size.width, 0);
    TextSize after = measureText(kDejaVu, 20, "abc", 0);
    EXPECT_FLOAT_EQ(after.width, before.width);
}

TEST(FontTest, MissingFontLogsOnceAndMeasuresLikeDejaVu) {
    LogCapture log;
    cairo_font_face_t* face = fontFace("/nonexistent/Marker Felt.ttf");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(cairo_font_face_status(face), CAIRO_STATUS_SUCCESS);
    TextSize missing = measureText("/nonexistent/Marker Felt.ttf", 25, "Shaadi", 1);
    // The font was looked up twice by now, directly and through measureText, but only the first
    // lookup may log.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Marker Felt.ttf"), std::string::npos) << log.lines[0];

    TextSize dejavu = measureText(kDejaVu, 25, "Shaadi", 1);
    EXPECT_FLOAT_EQ(missing.width, dejavu.width);
    EXPECT_FLOAT_EQ(missing.height, dejavu.height);
    EXPECT_EQ(fontFace("/nonexistent/Marker Felt.ttf"), face);
}

TEST(FontTest, OnlyRegularFontFilesOfASaneSizeAreOpened) {
    TempDir dir;
    std::ofstream(dir.file("words.ttf")) << "not a font";
    std::filesystem::resize_file(dir.file("words.ttf"), 100);
    std::ofstream(dir.file("huge.ttf"));
    // One byte past the limit, the smallest size that must be refused. Resizing needs an existing
    // file, so an empty one is created first.
    std::filesystem::resize_file(dir.file("huge.ttf"), kMaxFontFileBytes + 1);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/dev/zero", "not a regular file"},         {dir.path().string(), "not a regular file"},
        {dir.file("huge.ttf"), "larger than 32 MB"}, {dir.file("words.ttf"), "is not a font"},
        {dir.file("none.ttf"), "no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Fresh for each case, so a reason left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_EQ(openFontFile(c.path, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    cairo_font_face_t* face = openFontFile(kDejaVu, &error);
    ASSERT_NE(face, nullptr) << error;
    cairo_font_face_destroy(face);
}

}  // namespace
}  // namespace engine
