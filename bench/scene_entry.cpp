// What a child's visit costs at each scene entry: the scripted child plays one whole visit on
// each device class, every frame is stepped and drawn, and for every scene that comes on
// screen the first second of its frames (update + draw, wall time) is kept, with the memory
// the process holds while the scene is up. Prints one line per scene entry:
//
//   entry <scene> <device> <path> max_ms=<x> p99_ms=<y> over_33ms=<n> frames=<k>
//         max_update_ms=<u> max_draw_ms=<d> rss_mb=<m>
//
// <path> is "headless" (the software compositor, no display) or "window" (a real window: the
// GPU renderer where there is one, else the compositor drawing into the window's pixels; run it
// under Xvfb on a machine without a GPU). Frames are paced at 60 a second of wall time, as a
// player's screen shows them, so the loading screen's workers get the time they would get
// there. Goal: no frame over 33 ms at any entry.
//
// --decoded also lists, after each entry's line, the pictures the game thread decoded itself
// in that entry's frames (`decoded <scene> <device> <file>`): what a preload list missed.
//
//   bench_scene_entry [--window] [--decoded] [--device iphone4|iphone5|ipad]...
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/heap.h"
#include "engine/renderer.h"
#include "engine/sdl_renderer.h"
#include "game/app/startup.h"
#include "game/autoplay/player.h"
#include "game/autoplay/screen.h"
#include "game/core/run_settings.h"
#include "game/core/services.h"
#include "game/core/utils.h"
#include "platform/desktop_bridge.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kEntrySeconds = 1; // of game time after a scene comes on screen

struct Device {
    const char* name;
    eng::Size frame;
};
constexpr Device kDevices[] = {
    {"iphone4", {960, 640}}, {"iphone5", {1136, 640}}, {"ipad", {2048, 1536}}};

double rssMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// One scene on screen: its entry's frames and the most memory seen while it was up.
struct Entry {
    std::string scene;
    double start = 0;
    std::vector<double> frameMs;
    double maxUpdateMs = 0, maxDrawMs = 0;
    double rss = 0;
    // Pictures the game thread had decoded before the entry's first frame and after its last.
    size_t decodedBefore = 0, decodedAfter = 0;
};

bool listDecoded = false;

void print(const Entry& e, const char* device, const char* path) {
    std::vector<double> sorted = e.frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double max = sorted.empty() ? 0 : sorted.back();
    const double p99 =
        sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    const long over =
        std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 33; });
    std::printf("entry %s %s %s max_ms=%.1f p99_ms=%.1f over_33ms=%ld frames=%zu "
                "max_update_ms=%.1f max_draw_ms=%.1f rss_mb=%.0f\n",
                e.scene.c_str(), device, path, max, p99, over, sorted.size(), e.maxUpdateMs,
                e.maxDrawMs, e.rss);
    if (listDecoded) {
        const std::vector<std::string>& decoded =
            eng::Director::getInstance().getTextureCache().decodedHere();
        for (size_t i = e.decodedBefore; i < std::min(e.decodedAfter, decoded.size()); ++i)
            std::printf("decoded %s %s %s\n", e.scene.c_str(), device, decoded[i].c_str());
    }
    std::fflush(stdout);
}

// A window like the program's own, vsync off so frames are measured, not waited for.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    ~Window() {
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (window)
            SDL_DestroyWindow(window);
    }
    std::unique_ptr<eng::Renderer> open(eng::Size frame) {
        const int w = int(frame.width), h = int(frame.height);
        window =
            SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
        if (!window)
            return nullptr;
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (sdl && eng::drawsOnGpu(sdl))
            return eng::createSdlRenderer(sdl, w, h);
        if (sdl)
            SDL_DestroyRenderer(sdl);
        sdl = nullptr;
        return eng::createWindowCompositor(window, w, h);
    }
};

bool playVisit(const Device& device, bool windowed) {
    // A folder of its own per run, so two runs at once do not clear each other's.
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("bw-bench-scene-entry-" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir);
    auto& director = eng::Director::getInstance();
    director.reset();
    G::RunSettings settings;
    settings.frame = device.frame;
    settings.assetRoot = BW_ASSET_ROOT;
    settings.dataDir = dataDir.string();
    // Real decoding of the sounds, into a device that plays nothing.
    director.setAudio(eng::createMixerAudio());
    Window window;
    std::unique_ptr<eng::Renderer> renderer =
        windowed ? window.open(device.frame)
                 : eng::createHeadlessRenderer(int(device.frame.width), int(device.frame.height));
    if (!renderer) {
        std::fprintf(stderr, "scene entry: cannot draw (%s)\n", SDL_GetError());
        return false;
    }
    director.setRenderer(renderer.get());
    G::prepareRun(settings);
    Utils::setBackend(std::make_shared<platform::DesktopBridge>("", dataDir.string()));
    const char* path = windowed ? "window" : "headless";
    using Clock = std::chrono::steady_clock;
    const auto startedAt = Clock::now();
    G::startUp();
    if (G::onApplicationDidFinishLaunching)
        G::onApplicationDidFinishLaunching();
    // Start-up, before anything is on screen, is not a scene entry: it gets a line of its own,
    // and the title's entry starts with its first frame.
    std::printf("startup %s %s ms=%.1f rss_mb=%.0f\n", device.name, path,
                std::chrono::duration<double, std::milli>(Clock::now() - startedAt).count(),
                rssMegabytes());
    const auto decodedCount = [&] { return director.getTextureCache().decodedHere().size(); };
    Entry entry{"home", 0, {}, 0, 0, 0, decodedCount()};
    autoplay::Player player({.spaCar = 2, .spaSetting = 3, .dressCar = 4});
    eng::Scene* shown = director.getRunningScene();
    while (!player.finished() && director.now() < 400) {
        const size_t decodedBeforeFrame = decodedCount();
        const auto t0 = Clock::now();
        director.step(kFrame);
        G::pumpFrame(kFrame);
        player.tick();
        const auto t1 = Clock::now();
        director.render(*renderer);
        renderer->present();
        if (windowed) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
        }
        const auto t2 = Clock::now();
        const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        if (director.getRunningScene() != shown) {
            shown = director.getRunningScene();
            print(entry, device.name, path);
            entry = {autoplay::screenName(autoplay::currentScreen()),
                     director.now(),
                     {},
                     0,
                     0,
                     0,
                     decodedBeforeFrame};
        }
        if (director.now() - entry.start <= kEntrySeconds) {
            entry.frameMs.push_back(ms(t2 - t0));
            entry.maxUpdateMs = std::max(entry.maxUpdateMs, ms(t1 - t0));
            entry.maxDrawMs = std::max(entry.maxDrawMs, ms(t2 - t1));
            entry.decodedAfter = decodedCount();
        }
        entry.rss = std::max(entry.rss, rssMegabytes());
    }
    print(entry, device.name, path);
    const bool ok = player.failure().empty();
    if (!ok)
        std::fprintf(stderr, "scene entry: the visit failed: %s\n", player.failure().c_str());
    director.setRenderer(nullptr);
    Utils::setBackend(nullptr);
    director.reset();
    std::filesystem::remove_all(dataDir, ec);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    bool windowed = false;
    std::vector<Device> devices;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            windowed = true;
        } else if (std::strcmp(argv[i], "--decoded") == 0) {
            listDecoded = true;
        } else if (std::strcmp(argv[i], "--device") == 0 && i + 1 < argc) {
            const char* name = argv[++i];
            for (const Device& d : kDevices)
                if (std::strcmp(d.name, name) == 0)
                    devices.push_back(d);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--window] [--decoded] [--device iphone4|iphone5|ipad]...\n",
                         argv[0]);
            return 2;
        }
    }
    if (devices.empty())
        devices.assign(std::begin(kDevices), std::end(kDevices));
    eng::keepHeapSmall(); // as the program does
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "scene entry: no video: %s\n", SDL_GetError());
        return 1;
    }
    bool ok = true;
    for (const Device& d : devices)
        ok = playVisit(d, windowed) && ok;
    SDL_Quit();
    return ok ? 0 : 1;
}
