// The camera of the two dress-ups: the photo is the figure's part of the
// screen without the panels and buttons, in the game's frame; a kept photo
// flashes and clicks, one that could not be kept says so and the game plays on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/effects.h"
#include "app/game_events.h"
#include "app/grown_up_settings.h"
#include "app/photo_layout.h"
#include "dressup_fixture.h"
#include "engine/render/renderer.h"
#include "scene_nodes.h"
#include "scenes/wedding/bride_dressup.h"
#include "scenes/wedding/groom_dressup.h"

namespace mandap::testing {
namespace {

namespace pl = photo_layout;

// A dress-up opened, dressed a little and let settle, with what its photo
// leaves out and where its figure lies.
struct Dressed {
    engine::Node* layer = nullptr;
    engine::Sprite* camera = nullptr;
    std::vector<const engine::Node*> leftOut;
    engine::Vec2 figure;
};

class PhotoTest : public DressupTest {
  protected:
    void freshGame() override {
        DressupTest::freshGame();
        events.clear();
        setGameEventSink([this](const std::string& kind, const std::string& args) {
            events.push_back(kind + " " + args);
        });
    }

    Dressed bride() {
        auto* view = open<Dressup_View>();
        tapOn(view->categoryThumb(1));
        seconds(0.5);
        tapItem(1, 2);
        seconds(3);  // the completion sparkles die away
        return {view, view->camera(), view->notInPhoto(), bride_dressup_layout::kPhotoFigure};
    }

    Dressed groom() {
        auto* view = open<Dress_up_boy>();
        seconds(0.5);
        tapOn(view->categoryThumb(2));
        seconds(1.5);
        tapOn(view->itemThumb(2, 1));
        seconds(3);
        return {view, view->camera(), view->notInPhoto(), groom_dressup_layout::kPhotoFigure};
    }

    using Opener = Dressed (PhotoTest::*)();
    std::vector<std::pair<const char*, Opener>> scenes() {
        return {{"bride", &PhotoTest::bride}, {"groom", &PhotoTest::groom}};
    }

    std::vector<std::string> events;
};

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) +
                               static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// How many pixels of the photo's window differ from the screen's figure part.
int windowDifferences(cairo_surface_t* photo, cairo_surface_t* screen, engine::Vec2 figure) {
    const int left = static_cast<int>(figure.x);
    const int top =
        cairo_image_surface_get_height(screen) - static_cast<int>(figure.y) - pl::kFigureH;
    int differing = 0;
    for (int y = 0; y < pl::kFigureH; ++y)
        for (int x = 0; x < pl::kFigureW; ++x)
            differing += pixel(photo, pl::kWindowX + x, pl::kWindowY + y) !=
                         pixel(screen, left + x, top + y);
    return differing;
}

// The current frame drawn whole, with the given nodes hidden for it.
std::vector<unsigned char> screenshot(engine::Renderer& renderer,
                                      const std::vector<const engine::Node*>& hidden) {
    std::vector<bool> was;
    for (const engine::Node* n : hidden) {
        was.push_back(n->isVisible());
        const_cast<engine::Node*>(n)->setVisible(false);
    }
    renderer.drawFrame(engine::Director::instance().getRunningScene());
    for (size_t i = 0; i < hidden.size(); ++i)
        const_cast<engine::Node*>(hidden[i])->setVisible(was[i]);
    cairo_surface_t* f = renderer.frame();
    const unsigned char* data = cairo_image_surface_get_data(f);
    return {data, data + cairo_image_surface_get_stride(f) * cairo_image_surface_get_height(f)};
}

cairo_surface_t* surfaceOf(std::vector<unsigned char>& pixels) {
    return cairo_image_surface_create_for_data(
        pixels.data(), CAIRO_FORMAT_ARGB32, 768, 1024,
        cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, 768));
}

TEST_F(PhotoTest, ThePhotoIsTheFiguresPartOfTheScreenWithoutThePanelsInTheFrame) {
    for (auto [name, opener] : scenes()) {
        SCOPED_TRACE(name);
        freshGame();
        engine::installCanvasRendering();
        Dressed scene = (this->*opener)();
        engine::Renderer renderer(768, 1024);
        renderer.setRegionRedraws(false);
        // The scene stands still now, so the frame before the tap is the
        // frame the tap photographs.
        std::vector<unsigned char> bare = screenshot(renderer, scene.leftOut);
        std::vector<unsigned char> dressed = screenshot(renderer, {});
        std::vector<bool> shown;
        for (const engine::Node* n : scene.leftOut) shown.push_back(n->isVisible());
        tapOn(scene.camera);
        ASSERT_EQ(events, std::vector<std::string>{"photo photo-1.png"});

        const std::string& png = defaultRecordingHost().lastPhoto;
        engine::PicturePtr photo = engine::decodePng("photo", png.data(), png.size());
        ASSERT_TRUE(photo);
        ASSERT_EQ(photo->width, pl::kPhotoW);
        ASSERT_EQ(photo->height, pl::kPhotoH);
        cairo_surface_t* bareScreen = surfaceOf(bare);
        cairo_surface_t* fullScreen = surfaceOf(dressed);
        EXPECT_EQ(windowDifferences(photo->surface(), bareScreen, scene.figure), 0);
        // A panel or a button reaches into the figure's part of the screen,
        // so a photo taken with them would differ.
        EXPECT_GT(windowDifferences(photo->surface(), fullScreen, scene.figure), 100);
        cairo_surface_destroy(bareScreen);
        cairo_surface_destroy(fullScreen);

        // Round the window, the photo is the frame with the game's name.
        engine::PicturePtr frame = engine::loadPicture(pl::kFramePicture);
        ASSERT_TRUE(frame);
        int frameDifferences = 0, framePixels = 0;
        for (int y = 0; y < pl::kPhotoH; ++y)
            for (int x = 0; x < pl::kPhotoW; ++x) {
                if (x >= pl::kWindowX && x < pl::kWindowX + pl::kFigureW && y >= pl::kWindowY &&
                    y < pl::kWindowY + pl::kFigureH)
                    continue;
                ++framePixels;
                frameDifferences +=
                    pixel(photo->surface(), x, y) != pixel(frame->surface(), x, y) ||
                    pixel(frame->surface(), x, y) >> 24 != 0xff;
            }
        EXPECT_GT(framePixels, 0);
        EXPECT_EQ(frameDifferences, 0);
        // The photo left the scene as it was: nothing was hidden or shown.
        for (size_t i = 0; i < scene.leftOut.size(); ++i)
            EXPECT_EQ(scene.leftOut[i]->isVisible(), shown[i]);
    }
}

TEST_F(PhotoTest, AKeptPhotoFlashesAndClicksAndASecondWaitsForTheFlash) {
    for (auto [name, opener] : scenes()) {
        SCOPED_TRACE(name);
        freshGame();
        Dressed scene = (this->*opener)();
        tapOn(scene.camera);
        EXPECT_EQ(soundsPlayed(pl::kShutterSound), 1);
        engine::Sprite* flash = spriteShowing(scene.layer, pl::kFlashPicture);
        ASSERT_NE(flash, nullptr);
        EXPECT_GT(flash->getOpacity(), 0);
        EXPECT_EQ(spriteShowing(scene.layer, pl::kNotePicture), nullptr);
        // While it flashes, another tap takes nothing.
        seconds(0.05);
        tapOn(scene.camera);
        EXPECT_EQ(events.size(), 1u);
        seconds(pl::kFlashSeconds + 0.5f);
        EXPECT_EQ(spriteShowing(scene.layer, pl::kFlashPicture), nullptr);
        tapOn(scene.camera);
        EXPECT_EQ(events, (std::vector<std::string>{"photo photo-1.png", "photo photo-2.png"}));
        EXPECT_EQ(soundsPlayed(pl::kShutterSound), 2);
        EXPECT_EQ(std::count(hostCalls().begin(), hostCalls().end(), "savePhoto"), 2);
    }
}

// The flash fades softly, but the camera is ready again as soon as without
// calm motion: the game answers the same taps the same way.
TEST_F(PhotoTest, WithCalmMotionTheFlashIsASoftFadeAndTheCameraAsReady) {
    grown_ups::set(grown_ups::Setting::CalmMotion, true);
    Dressed scene = bride();
    tapOn(scene.camera);
    seconds(pl::kFlashSeconds + 0.2f);
    engine::Sprite* flash = spriteShowing(scene.layer, pl::kFlashPicture);
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->getOpacity(), 0);
    tapOn(scene.camera);
    EXPECT_EQ(events, (std::vector<std::string>{"photo photo-1.png", "photo photo-2.png"}));
    seconds(kCalmFadeSeconds);
    EXPECT_EQ(spriteShowing(scene.layer, pl::kFlashPicture), nullptr);
}

TEST_F(PhotoTest, APhotoThatCannotBeKeptIsToldOnScreenAndTheGamePlaysOn) {
    for (auto [name, opener] : scenes()) {
        SCOPED_TRACE(name);
        freshGame();
        Dressed scene = (this->*opener)();
        defaultRecordingHost().photoFailure = "Not a directory";
        tapOn(scene.camera);
        EXPECT_EQ(events, std::vector<std::string>{"photo-failed Not a directory"});
        EXPECT_EQ(soundsPlayed(pl::kShutterSound), 0);
        EXPECT_EQ(spriteShowing(scene.layer, pl::kFlashPicture), nullptr);
        seconds(0.3);
        engine::Sprite* note = spriteShowing(scene.layer, pl::kNotePicture);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->getOpacity(), 255);
        // The note goes by itself, and then a photo can be kept again.
        seconds(pl::kNoteSeconds + 0.5f);
        EXPECT_EQ(spriteShowing(scene.layer, pl::kNotePicture), nullptr);
        defaultRecordingHost().photoFailure.clear();
        tapOn(scene.camera);
        EXPECT_EQ(events.back(), "photo photo-1.png");
    }
}

TEST_F(PhotoTest, TheCameraIsThereFromTheStartClearOfThePanelsAndButtons) {
    for (auto [name, opener] : scenes()) {
        SCOPED_TRACE(name);
        freshGame();
        Dressed scene = (this->*opener)();
        ASSERT_NE(scene.camera, nullptr);
        EXPECT_TRUE(scene.camera->isVisible());
        const engine::Rect box = scene.camera->getBoundingBox();
        EXPECT_EQ(box.size.width, pl::kCameraSize);
        for (const engine::Node* n : scene.leftOut) {
            if (n == scene.camera) continue;
            std::function<void(const engine::Node*)> clear = [&](const engine::Node* node) {
                if (!node->isVisible()) return;
                if (auto* s = dynamic_cast<const engine::Sprite*>(node)) {
                    const engine::Rect other = s->getBoundingBox();
                    engine::Vec2 lo = s->getParent()->convertToWorldSpace(other.origin);
                    engine::Rect onScreen{lo.x, lo.y, other.size.width, other.size.height};
                    EXPECT_FALSE(onScreen.intersectsRect(box)) << s->getPictureFile();
                }
                for (const engine::Node* c : node->getChildren()) clear(c);
            };
            clear(n);
        }
    }
}

}  // namespace
}  // namespace mandap::testing
