// Headless frame time of 200 sprites (mixed scale and rotation) at 1136 x 640 through the
// engine, beside the same quads drawn straight through SDL on the same kind of software
// renderer. The "ratio" counter is engine time over raw time; the goal is at most 1.3.
#include "engine/director.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Builds a fixed scene of sprites once, then times repeated draws of it by two paths. Setup fills
// the shared director with the scene and records each sprite's four corners as it places them; Raw
// replays those corners as SDL geometry with the same picture. Because the director is a
// singleton, one Setup must be gone before the next is built, which the scope of each benchmark
// function ensures.
constexpr int kWidth = 1136, kHeight = 640, kSprites = 200;

// A disc with a soft rim, so both paths must blend: alpha is 255 within 30 pixels of the centre,
// falls over the next two (127 at distance 31) and is 0 from 32 on. The centre is 31.5 because
// pixels run from 0 to 63.
eng::Image spritePicture() {
    eng::Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = img.pixel(x, y);
            const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
            p[0] = uint8_t(4 * x);
            p[1] = uint8_t(4 * y);
            p[2] = 200;
            p[3] = d < 30 ? 255 : d < 32 ? uint8_t((32 - d) * 127) : 0;
        }
    return img;
}

// The engine's scene and, for the raw path, the very quads the engine draws for it.
struct Setup {
    std::unique_ptr<eng::Renderer> renderer;
    eng::ScenePtr scene;
    eng::TexturePtr texture;
    std::vector<SDL_Vertex> vertices; // 4 per sprite

    Setup() {
        eng::Director& d = eng::Director::getInstance();
        d.reset();
        d.setFrameSize({kWidth, kHeight});
        d.setDesignResolutionSize({kWidth, kHeight});
        renderer = eng::createHeadlessRenderer(kWidth, kHeight);
        d.setRenderer(renderer.get());
        texture = eng::Texture::create(spritePicture(), "bench");
        scene = eng::Scene::create();
        // The fixed seed gives every Setup the same layout, so the separate benchmarks draw equal
        // work.
        eng::Random rng(42);
        for (int i = 0; i < kSprites; ++i) {
            auto s = eng::Sprite::createWithTexture(texture);
            s->setPosition(rng.uniform() * kWidth, rng.uniform() * kHeight);
            s->setScale(0.5f + rng.uniform() * 1.5f);
            // Only odd sprites turn, which leaves half of the quads aligned to the axes.
            if (i % 2)
                s->setRotation(rng.uniform() * 360);
            scene->addChild(s);
            // Read after position, scale and rotation are set; taken earlier, the raw quads would
            // differ from the engine's.
            const eng::Affine m = s->nodeToParentTransform();
            const eng::Vec2 corners[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
            // The engine's y grows upwards and SDL's downwards, so the bottom corners take v = 1
            // and the heights are flipped below: y = 0 becomes 640.
            const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k) {
                const eng::Vec2 p = m.apply(corners[k]);
                vertices.push_back({{p.x, float(kHeight) - p.y}, {255, 255, 255, 255}, uv[k]});
            }
        }
        d.runWithScene(scene);
        d.step(0);
    }
    // Runs before the members are destroyed, so the director is reset while the renderer it was
    // given still exists.
    ~Setup() { eng::Director::getInstance().reset(); }

    void engineFrame() {
        eng::Director::getInstance().render(*renderer);
        renderer->present();
    }
};

// The same work straight through SDL.
struct Raw {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* tex = nullptr;

    explicit Raw(const eng::Image& img) {
        std::vector<uint8_t> argb(img.rgba.size());
        SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(),
                          img.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), img.width * 4);
        tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width,
                                img.height);
        SDL_UpdateTexture(tex, nullptr, argb.data(), img.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    // Texture, renderer, surface: each is released before what it depends on.
    ~Raw() {
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    // Expects whole groups of four vertices; the indices split each into triangles 0-1-2 and
    // 2-3-0.
    void frame(const std::vector<SDL_Vertex>& v) {
        static const int indices[6] = {0, 1, 2, 2, 3, 0};
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (size_t i = 0; i < v.size(); i += 4)
            SDL_RenderGeometry(sdl, tex, &v[i], 4, indices, 6);
        // SDL may queue draw commands; without the flush their cost could fall outside the
        // measured frame.
        SDL_RenderFlush(sdl);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Setup setup;
    for (auto _ : state)
        setup.engineFrame();
    state.counters["quads"] = double(setup.renderer->quadCount());
}

void BM_RawSdlFrame(benchmark::State& state) {
    Setup setup;
    Raw raw(setup.texture->image());
    for (auto _ : state)
        raw.frame(setup.vertices);
}

// Both in one loop, alternating, so that they meet the same machine conditions.
void BM_EngineVsRaw(benchmark::State& state) {
    Setup setup;
    Raw raw(setup.texture->image());
    using Clock = std::chrono::steady_clock;
    Clock::duration engine{}, direct{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        setup.engineFrame();
        // Ends the engine's span and starts the raw one, so no time between them is lost.
        const auto t1 = Clock::now();
        raw.frame(setup.vertices);
        const auto t2 = Clock::now();
        engine += t1 - t0;
        direct += t2 - t1;
    }
    const double n = double(state.iterations());
    const double engineMs = std::chrono::duration<double, std::milli>(engine).count() / n;
    const double rawMs = std::chrono::duration<double, std::milli>(direct).count() / n;
    state.counters["engine_ms"] = engineMs;
    state.counters["raw_ms"] = rawMs;
    // Mean over mean: 2.6 ms against 2.0 ms gives 1.3. A raw time of zero reports 0 instead of
    // dividing.
    state.counters["ratio"] = rawMs > 0 ? engineMs / rawMs : 0;
}

} // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);
// The time reported for this case covers both frames together; the counters separate them.
BENCHMARK(BM_EngineVsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
