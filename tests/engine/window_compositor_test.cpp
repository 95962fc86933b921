// A window without a GPU: the frame is composed at the window's own size, fitted in it with
// black bars, and only what changed reaches the window's pixels. SDL's dummy video driver gives
// real windows with pixels that are shown nowhere.
#include "engine/drawables.h"
#include "engine/letterbox.h"
#include "engine/scene.h"
#include "engine/sdl_renderer.h"
#include "engine/texture.h"
#include "tests/support/render_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using namespace eng;

// A window of the dummy driver and the compositor drawing into it.
struct DummyWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    DummyWindow(int frameW, int frameH, int w, int h, bool fullRedraw = false)
        : window(SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN)),
          renderer(window ? createWindowCompositor(window, frameW, frameH, fullRedraw) : nullptr) {}
    ~DummyWindow() {
        renderer.reset();
        if (window)
            SDL_DestroyWindow(window);
    }
    void draw() {
        Director::getInstance().render(*renderer);
        renderer->present();
    }
    // Resized as a window manager does it: the new size, then the event the program gets.
    void resize(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        renderer->windowExposed();
    }
    SDL_Surface* surface() const { return SDL_GetWindowSurface(window); }
    // The window's pixel (x right, y down) as RGB.
    Color4B pixel(int x, int y) const {
        SDL_Surface* s = surface();
        uint32_t v = 0;
        std::memcpy(&v,
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch) +
                        size_t(x) * 4,
                    4);
        return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    }
    // Rows of RGB, without whatever the surface keeps in its fourth byte.
    std::vector<uint32_t> rgb() const {
        SDL_Surface* s = surface();
        std::vector<uint32_t> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                uint32_t v = 0;
                std::memcpy(&v,
                            static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch) +
                                size_t(x) * 4,
                            4);
                out.push_back(v & 0xffffff);
            }
        return out;
    }
};

class WindowCompositor : public bwtest::RenderFixture {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        RenderFixture::SetUp();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A picture with a colour ramp, so that sampling mistakes show.
    static TexturePtr ramp(int w, int h, Color4B c) {
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = img.pixel(x, y);
                p[0] = uint8_t(c.r * x / w);
                p[1] = uint8_t(c.g * y / h);
                p[2] = c.b;
                p[3] = c.a;
            }
        return Texture::create(std::move(img));
    }

    // Every window pixel outside the frame's place is black.
    static void expectBlackBars(const DummyWindow& w, const Letterbox& box) {
        const PixelRect& r = box.shown;
        int wrong = 0;
        for (int y = 0; y < box.windowHeight; ++y)
            for (int x = 0; x < box.windowWidth; ++x) {
                const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                if (!inside && !bwtest::near(w.pixel(x, y), {0, 0, 0, 255}, 0))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels drawn on the bars";
    }
};

TEST_F(WindowCompositor, TheWindowShowsTheFrameAndItsChanges) {
    DummyWindow w(kWidth, kHeight, kWidth, kHeight);
    ASSERT_NE(w.window, nullptr) << SDL_GetError();
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
    auto box = LayerColor::create({250, 200, 0, 255}, 20, 20);
    box->setPosition(10, 10);
    scene->addChild(box);
    director().runWithScene(scene);
    director().step(0);
    w.draw();
    // y down in the window: world y 15 is row kHeight - 1 - 15
    EXPECT_TRUE(bwtest::near(w.pixel(15, kHeight - 16), {250, 200, 0, 255}))
        << bwtest::str(w.pixel(15, kHeight - 16));
    EXPECT_TRUE(bwtest::near(w.pixel(100, kHeight - 51), {30, 60, 90, 255}));

    box->setPosition(150, 60);
    w.draw();
    EXPECT_TRUE(bwtest::near(w.pixel(15, kHeight - 16), {30, 60, 90, 255}))
        << bwtest::str(w.pixel(15, kHeight - 16));
    EXPECT_TRUE(bwtest::near(w.pixel(155, kHeight - 66), {250, 200, 0, 255}));
}

// The frame (kWidth x kHeight) fitted in windows of other shapes, then resized as a player
// does (F11, dragging a corner): composed in part it looks the same as composed whole, and
// nothing lands on the bars, even pictures hanging out of the frame.
TEST_F(WindowCompositor, AWindowFrameComposedInPartLooksTheSameAsComposedWhole) {
    struct Case {
        int w, h, resizedW, resizedH;
    };
    const Case cases[] = {
        {kWidth, kHeight, 300, 100}, // the frame's size, then bars left and right
        {300, 120, 150, 150},        // bars left and right, then above and below
        {140, 70, 400, 200},         // smaller than the frame, then larger (full screen)
        {90, 160, kWidth, kHeight},  // a portrait window, then the frame's own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " -> " << c.resizedW << "x" << c.resizedH);
        std::mt19937 rng(7);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
        const std::vector<TexturePtr> pictures = {ramp(20, 14, {255, 120, 40, 255}),
                                                  ramp(9, 31, {40, 255, 200, 200}),
                                                  ramp(60, 50, {200, 80, 255, 255})};
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (int i = 0; i < 6; ++i) {
            auto s = Sprite::createWithTexture(pictures[size_t(i % 3)]);
            scene->addChild(s, i % 3);
            sprites.push_back(s);
        }
        sprites[2]->setPosition(0, float(kHeight)); // hangs out over the top left corner
        director().runWithScene(scene);
        director().step(0);
        DummyWindow partial(kWidth, kHeight, c.w, c.h), whole(kWidth, kHeight, c.w, c.h, true);
        ASSERT_NE(partial.window, nullptr) << SDL_GetError();
        for (int frame = 0; frame < 40; ++frame) {
            if (frame == 20) {
                partial.resize(c.resizedW, c.resizedH);
                whole.resize(c.resizedW, c.resizedH);
            }
            auto& s = sprites[size_t(pick(int(sprites.size())))];
            switch (pick(4)) {
            case 0:
                s->setPosition(float(pick(kWidth + 40) - 20), float(pick(kHeight + 40) - 20));
                break;
            case 1:
                s->setRotation(float(pick(360)));
                break;
            case 2:
                s->setScale(0.5f + float(pick(20)) / 10);
                break;
            default:
                s->setOpacity(uint8_t(pick(256)));
                break;
            }
            partial.draw();
            whole.draw();
            ASSERT_EQ(partial.surface()->w, frame < 20 ? c.w : c.resizedW);
            ASSERT_EQ(partial.rgb(), whole.rgb()) << "frame " << frame;
        }
        // and the resized window looks as one opened at that size
        DummyWindow fresh(kWidth, kHeight, c.resizedW, c.resizedH);
        fresh.draw();
        EXPECT_EQ(partial.rgb(), fresh.rgb());
        expectBlackBars(
            partial, Letterbox::fit(kWidth, kHeight, partial.surface()->w, partial.surface()->h));
        director().reset();
        director().setFrameSize(frameSize());
        director().setDesignResolutionSize(designSize());
    }
}

// Where the frame sits in the window, and where a pointer on the window lands in the frame.
TEST(Letterbox, FitsTheFrameCentredAndMapsPointsBack) {
    struct Case {
        int frameW, frameH, windowW, windowH;
        PixelRect shown;
    };
    const Case cases[] = {
        {2048, 1536, 1440, 1080, {0, 0, 1440, 1080}}, // the tablet on a 1080p screen
        {960, 640, 1920, 1080, {150, 0, 1620, 1080}}, // full screen: bars left and right
        {1136, 640, 1136, 1000, {0, 180, 1136, 640}}, // a tall window: bars above and below
        {640, 960, 800, 600, {200, 0, 400, 600}},     // a portrait frame in a landscape window
        {960, 640, 960, 640, {0, 0, 960, 640}},       // one to one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.frameW << "x" << c.frameH << " in " << c.windowW << "x" << c.windowH);
        const Letterbox box = Letterbox::fit(c.frameW, c.frameH, c.windowW, c.windowH);
        EXPECT_EQ(box.shown, c.shown);
        const Vec2 topLeft = box.toFrame({float(c.shown.x), float(c.shown.y)});
        const Vec2 bottomRight =
            box.toFrame({float(c.shown.x + c.shown.width), float(c.shown.y + c.shown.height)});
        EXPECT_NEAR(topLeft.x, 0, 0.01);
        EXPECT_NEAR(topLeft.y, 0, 0.01);
        EXPECT_NEAR(bottomRight.x, c.frameW, 1);
        EXPECT_NEAR(bottomRight.y, c.frameH, 1);
        // A point on a bar lands outside the frame, where nothing takes it.
        const Vec2 corner = box.toFrame({0, 0});
        EXPECT_TRUE(c.shown.x == 0 || corner.x < 0);
        EXPECT_TRUE(c.shown.y == 0 || corner.y < 0);
    }
    // A minimised window has no size: the mapping stays finite.
    const Letterbox none = Letterbox::fit(960, 640, 0, 0);
    EXPECT_EQ(none.scale, 1);
    EXPECT_EQ(none.toFrame({5, 5}).x, 5);
}

} // namespace
