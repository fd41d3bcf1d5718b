// Shapes on colours: with the setting on, every sector of each wheel game on
// each difficulty carries the symbol of its own colour, and so do the ball,
// its preview, the ring game's dot and the needle, following each new colour;
// a colour has one symbol everywhere, and the symbols stay upright while the
// wheels turn. With the setting off there is none.

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/grown_up_settings.h"
#include "engine/nodes/sprite.h"
#include "game_test.h"
#include "scenes/arcade/arcade_colour.h"
#include "scenes/arcade/colour_shapes.h"
#include "scenes/arcade/dizid_evar.h"
#include "scenes/arcade/dizid_evar_layout.h"
#include "scenes/arcade/vaviv_urova.h"
#include "scenes/arcade/vaviv_urova_layout.h"
#include "scenes/arcade/zazodo_davudi.h"
#include "scenes/arcade/zazodo_davudi_layout.h"

namespace mandap::testing {
namespace {

// The shapes among a node's children, each with its bearing from the centre
// of the node's square picture (degrees clockwise from 12 o'clock, 0..360).
struct Shape {
    std::string picture;
    double bearing;
    const engine::Sprite* sprite;
};
std::vector<Shape> shapesOn(const engine::Node* node) {
    std::vector<Shape> out;
    const float c = node->getContentSize().width / 2;
    for (const engine::Node* child : node->getChildren()) {
        auto* s = dynamic_cast<const engine::Sprite*>(child);
        if (!s || s->getPictureFile().rfind("ColourShape_", 0) != 0) continue;
        const engine::Vec2 p = s->getPosition();
        double b = std::atan2(p.x - c, p.y - c) * 180 / std::numbers::pi;
        out.push_back({s->getPictureFile(), b < 0 ? b + 360 : b, s});
    }
    return out;
}
std::string pictureOf(const arcade::Rgb& c) {
    return arcade::colourShapePicture(arcade::colourNumber(c));
}
// Whether bearing b lies strictly inside from..to, clockwise.
bool within(double b, double from, double to) {
    const double span = std::fmod(to - from + 720, 360), off = std::fmod(b - from + 720, 360);
    return off > 1 && off < span - 1;
}
// The one shape on a ball, a dot or the needle.
std::string shapeOf(const engine::Node* node) {
    const std::vector<Shape> shapes = shapesOn(node);
    return shapes.size() == 1 ? shapes[0].picture : "(" + std::to_string(shapes.size()) + ")";
}
float worldTurn(const engine::Node* n) {
    float turned = 0;
    for (; n; n = n->getParent()) turned += n->getRotation();
    return std::remainder(turned, 360.0f);
}

class ColourShapesTest : public GameTest {
  protected:
    void freshGame() override {
        GameTest::freshGame();
        grown_ups::set(grown_ups::Setting::ColourShapes, true);
    }
};

TEST_F(ColourShapesTest, EachColourHasOneSymbolOfItsOwnInEveryGameAndDifficulty) {
    std::vector<std::vector<arcade::Rgb>> palettes;
    for (int level = 1; level <= 3; ++level) {
        palettes.emplace_back(zazodo_davudi::kColours + 1,
                              zazodo_davudi::kColours + 1 + zazodo_davudi::sectorCount(level));
        palettes.emplace_back(dizid_evar::kColours + 1,
                              dizid_evar::kColours + 1 + dizid_evar::colourCount(level));
        palettes.emplace_back(
            vaviv_urova::kColours[level - 1] + 1,
            vaviv_urova::kColours[level - 1] + 1 + vaviv_urova::kCounts[level - 1]);
    }
    for (const auto& palette : palettes) {
        std::map<arcade::Symbol, int> symbols;
        for (const arcade::Rgb& c : palette) {
            SCOPED_TRACE(::testing::Message() << c.r << "," << c.g << "," << c.b);
            const int n = arcade::colourNumber(c);
            ASSERT_GT(n, 0) << "every colour in play is in the table";
            ++symbols[arcade::kColourTable[n].symbol];
        }
        EXPECT_EQ(symbols.size(), palette.size()) << "no two colours of a wheel share a symbol";
    }
    // And no symbol belongs to two colours of the table.
    std::map<arcade::Symbol, int> owners;
    for (int n = 1; n <= arcade::kTableColours; ++n) ++owners[arcade::kColourTable[n].symbol];
    EXPECT_EQ(owners.size(), static_cast<size_t>(arcade::kTableColours));
}

TEST_F(ColourShapesTest, TheRingGameShowsEachSectorsSymbolOnItAndTheDotsOnTheDot) {
    using namespace zazodo_davudi;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        freshGame();
        WhichLevel = level;
        WhellPlayArea* game = open<WhellPlayArea>();
        const int n = sectorCount(level);
        const std::vector<Shape> shapes = shapesOn(game->ring());
        ASSERT_EQ(shapes.size(), static_cast<size_t>(n));
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(k);
            const auto on = std::count_if(shapes.begin(), shapes.end(), [&](const Shape& s) {
                return s.picture == pictureOf(kColours[k]) &&
                       within(s.bearing, sectorFrom(k, n), sectorFrom(k, n) + 360.0 / n);
            });
            EXPECT_EQ(on, 1);
        }
        EXPECT_EQ(shapeOf(game->dot()), pictureOf(kColours[game->dotColour()]));

        // Held on the right half, the ring turns; its symbols turn with it and
        // stay upright.
        touch(engine::TouchPhase::BEGAN, 600, 500);
        seconds(0.5);
        EXPECT_NE(game->ring()->getRotation(), 0.0f);
        for (const Shape& s : shapesOn(game->ring())) EXPECT_NEAR(worldTurn(s.sprite), 0.0f, 10.0f);
        // Each landing that scores gives the dot a new colour, and its symbol.
        for (int i = 0; i < 200 && game->dot()->getTag() != 2; ++i) {
            frames(1);
            EXPECT_EQ(shapeOf(game->dot()), pictureOf(kColours[game->dotColour()]));
        }
    }
}

TEST_F(ColourShapesTest, TheBallGameShowsEachSectorsSymbolAndTheBallsAndTheNextBalls) {
    using namespace dizid_evar;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        freshGame();
        WhichLevel = level;
        PlayArea* game = open<PlayArea>();
        const int n = colourCount(level);
        const double t = 360.0 / n;
        const std::vector<Shape> shapes = shapesOn(game->wheel());
        ASSERT_EQ(shapes.size(), static_cast<size_t>(n));
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(k);
            const double mid = sectorBearing(k, n);
            const auto on = std::count_if(shapes.begin(), shapes.end(), [&](const Shape& s) {
                return s.picture == pictureOf(kColours[k]) &&
                       within(s.bearing, mid - t / 2, mid + t / 2);
            });
            EXPECT_EQ(on, 1);
        }
        // The wheel turned to the ball's colour, the ball lands and scores:
        // the ball and the preview both take their new colours' symbols.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(shapeOf(game->ball()), pictureOf(kColours[game->currentColour()]));
            EXPECT_EQ(shapeOf(game->preview()), pictureOf(kColours[game->nextColour()]));
            while (game->wheel()->getTag() != game->currentColour()) {
                tap(600, 300);
                seconds(0.1);
            }
            const int score = var_ScoreCounter;
            for (int i = 0; i < 600 && var_ScoreCounter == score; ++i) frames(1);
            ASSERT_EQ(var_ScoreCounter, score + 1);
            for (const Shape& s : shapesOn(game->wheel()))
                EXPECT_NEAR(worldTurn(s.sprite), 0.0f, 10.0f);
        }
    }
}

TEST_F(ColourShapesTest, TheNeedleGameShowsEachSectorsSymbolAndTheTargetsOnTheNeedle) {
    using namespace vaviv_urova;
    for (int code : {1, 3, 2}) {
        SCOPED_TRACE(code);
        freshGame();
        choise_cirlce = code;
        Crsy_Circle* game = open<Crsy_Circle>();
        const int row = rowOf(code);
        const std::vector<Shape> shapes = shapesOn(game->wheel());
        ASSERT_EQ(shapes.size(), static_cast<size_t>(kCounts[row]));
        for (int d = 1; d <= kCounts[row]; ++d) {
            SCOPED_TRACE(d);
            const Arc arc = sectorArc(row, d);
            const auto on = std::count_if(shapes.begin(), shapes.end(), [&](const Shape& s) {
                return s.picture == pictureOf(kColours[row][d]) &&
                       within(s.bearing, arc.from, arc.to);
            });
            EXPECT_EQ(on, 1);
        }
        for (int i = 0; i < 60; ++i) {
            frames(1);
            EXPECT_EQ(shapeOf(game->needle()), pictureOf(kColours[row][game->target()]));
        }
        EXPECT_NE(game->needle()->getRotation(), 0.0f);
        EXPECT_NEAR(worldTurn(shapesOn(game->needle())[0].sprite), 0.0f, 10.0f);
    }
}

TEST_F(GameTest, WithoutTheSettingNoWheelGameCarriesAShape) {
    WhichLevel = 3;
    EXPECT_TRUE(shapesOn(open<WhellPlayArea>()->ring()).empty());
    EXPECT_EQ(shapeOf(runningLayer<WhellPlayArea>()->dot()), "(0)");
    EXPECT_TRUE(shapesOn(open<PlayArea>()->wheel()).empty());
    choise_cirlce = 2;
    EXPECT_TRUE(shapesOn(open<Crsy_Circle>()->wheel()).empty());
}

}  // namespace
}  // namespace mandap::testing
