// A window without a GPU shows the composed frame through one streaming texture: what reaches
// the window is the frame, after changes too. SDL's software renderer on a surface stands in
// for the window.
#include "engine/drawables.h"
#include "engine/scene.h"
#include "engine/sdl_renderer.h"
#include "tests/support/render_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace eng;

class WindowCompositor : public bwtest::RenderFixture {
protected:
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Renderer> window = createWindowCompositor(sdl, kWidth, kHeight);

    void TearDown() override {
        window.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        RenderFixture::TearDown();
    }

    // The window's pixel at a point in world units (y up), as RGB.
    Color4B shown(int x, int yUp) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                          size_t(kHeight - 1 - yUp) * size_t(surface->pitch);
        uint32_t v = 0;
        std::memcpy(&v, row + size_t(x) * 4, 4);
        return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    }
};

TEST_F(WindowCompositor, TheWindowShowsTheFrameAndItsChanges) {
    ASSERT_NE(sdl, nullptr);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
    auto box = LayerColor::create({250, 200, 0, 255}, 20, 20);
    box->setPosition(10, 10);
    scene->addChild(box);
    director().runWithScene(scene);
    director().step(0);
    director().render(*window);
    window->present();
    EXPECT_TRUE(bwtest::near(shown(15, 15), {250, 200, 0, 255})) << bwtest::str(shown(15, 15));
    EXPECT_TRUE(bwtest::near(shown(100, 50), {30, 60, 90, 255})) << bwtest::str(shown(100, 50));

    box->setPosition(150, 60);
    director().render(*window);
    window->present();
    EXPECT_TRUE(bwtest::near(shown(15, 15), {30, 60, 90, 255})) << bwtest::str(shown(15, 15));
    EXPECT_TRUE(bwtest::near(shown(155, 65), {250, 200, 0, 255})) << bwtest::str(shown(155, 65));
    // The saved frame is the frame itself, not the window's copy.
    EXPECT_TRUE(bwtest::near(at(window->readPixels(), 155, 65), {250, 200, 0, 255}));
}

} // namespace
