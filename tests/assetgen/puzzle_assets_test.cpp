// The puzzle's pictures and effects that its rules lean on: the dot is the
// hit box of the stroke, and the four win bursts are four different colours.
#include <cairo.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>
#include <string>

#include "scenes/puzzle/puzzle_board_layout.h"
#include "tests/support/png_bytes.h"
#include "tools/assetgen/registry.h"

using namespace assetgen;

namespace {

// The value after <key>name</key> in a property list.
std::string plistValue(const pugi::xml_document& doc, const std::string& name) {
    // In a property list the value is the element right after its key, so the next sibling holds
    // it. An absent key gives an empty string.
    for (const pugi::xpath_node& key : doc.select_nodes("/plist/dict/key"))
        if (key.node().text().as_string() == name)
            return key.node().next_sibling().text().as_string();
    return {};
}

}  // namespace

TEST(PuzzleAssets, TheDotIsTheSizeOfTheStrokesHitBox) {
    const Recipe* dot = allRecipes().find("main_Dot.png");
    ASSERT_NE(dot, nullptr);
    const Bytes png = dot->make();
    cairo_surface_t* s = decodePngBytes(png);
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), puzzle_board::kDotSize);
    EXPECT_EQ(cairo_image_surface_get_height(s), puzzle_board::kDotSize);
    cairo_surface_destroy(s);
}

// Builds each burst's particle file and parses it as XML. The chimes are only looked up in the
// registry, not made.
TEST(PuzzleAssets, FourSparkleBurstsOfDifferentColoursWithTheirChimes) {
    std::set<std::string> colours;
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "sparkel" + std::to_string(k) + ".plist";
        SCOPED_TRACE(name);
        const Recipe* r = allRecipes().find(name);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(allRecipes().find("Sparkle " + std::to_string(k) + ".mp3"), nullptr);
        const Bytes text = r->make();
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(text.data(), text.size()));
        // A burst: it stops emitting by itself.
        EXPECT_GT(std::stod(plistValue(doc, "duration")), 0.0);
        // Joins the three start colour channels into one string. The set drops repeats, so two
        // bursts of the same colour would leave fewer than four entries.
        colours.insert(plistValue(doc, "startColorRed") + " " + plistValue(doc, "startColorGreen") +
                       " " + plistValue(doc, "startColorBlue"));
    }
    EXPECT_EQ(colours.size(), 4u);
}
