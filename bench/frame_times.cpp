// Frame times of a whole visit played by the scripted child, on every device class, each frame
// drawn by every path: the software compositor headless ("software"), the compositor drawing
// at the window's own size into the window's pixels ("window", the path of a machine without a
// GPU; a hidden window of SDL's dummy video driver, of the size the game's window gets), and, on
// the same frames, the path the game drew with before its compositor and its dense art ("old":
// SDL's software renderer, whole frames, design-size pictures stretched on the tablet), and
// the time memcpy takes for the pixels the frame's pictures cover ("floor").
//
// Cases: each scene over the visit (title, cars, spa, dress), the spa's busiest frames (the
// tenth with the most pictures drawn: scrubbing with particles, the check list sliding) and
// each scene's idle (two seconds with nobody touching, right after the title, the dirty car,
// and the dressed car came up); the first half second of each screen is its "-entry" case,
// whose goal is 33 ms (it builds the screen). A frame's time is its update (the game's step and the
// child's touches) plus its draw, in CPU time of the thread. One line per case and path:
//   frame <scene> <device> <path> median_ms=<x> p99_ms=<y> old_median_ms=<x> floor_ms=<z>
// then the ratios and the goals. Usage: bench_frame_times [--no-old] [--particles N] [device ...]
// (default: all three; --no-old leaves the old path out, for quick runs; --particles N makes
// every particle effect emit N times as many). The compositor composes on the drawing thread
// alone here, without its band helpers, so that the thread's CPU time is all of a frame's.
#include "bench/support/old_software_renderer.h"
#include "engine/audio.h"
#include "engine/compositor.h"
#include "engine/compositor_bands.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sdl_renderer.h"
#include "game/app/startup.h"
#include "game/autoplay/player.h"
#include "game/autoplay/screen.h"
#include "game/core/services.h"
#include "game/core/utils.h"
#include "platform/desktop_bridge.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
// The old path draws one frame in this many: it needs no history, and is slow.
constexpr int kOldEvery = 6;
constexpr int kIdleFrames = 120;
constexpr int kEntryFrames = 30;

struct Device {
    const char* name;
    int width, height;
};
const Device kDevices[] = {{"iphone4", 960, 640}, {"iphone5", 1136, 640}, {"ipad", 2048, 1536}};

// Frames are timed by the CPU time of the thread drawing them, so that a busy machine taking
// the processor away now and then does not count as a slow frame.
struct Clock {
    using time_point = double;
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
};
double msSince(double t) {
    return Clock::now() - t;
}

// Nearest-rank percentile of the samples (0 when there are none).
double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(p / 100 * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

struct Samples {
    std::vector<double> update, software, window, old, floor;
};

// The window a family's 1920 x 1080 screen gives the frame (the game never enlarges it).
void windowSize(const Device& d, int& w, int& h) {
    const double scale = std::min({1.0, 1920.0 / d.width, 1080.0 / d.height});
    w = int(std::lround(d.width * scale));
    h = int(std::lround(d.height * scale));
}

// Copies `pixels` 4-byte pixels between two buffers, the least that drawing them costs.
double copyFloorMs(long pixels, std::vector<uint8_t>& from, std::vector<uint8_t>& to) {
    const size_t bytes = size_t(pixels) * 4;
    const auto t = Clock::now();
    for (size_t done = 0; done < bytes;) {
        const size_t n = std::min(bytes - done, from.size());
        std::memcpy(to.data(), from.data(), n);
        done += n;
    }
    const double ms = msSince(t);
    volatile uint8_t keep = to[bytes % to.size()];
    (void)keep;
    return ms;
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::map<std::string, Samples> playVisit(const Device& d, bool withOld) {
    auto& director = eng::Director::getInstance();
    director.reset();
    // One folder a run: two runs at once must not wipe each other's saved pictures.
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("bw-bench-frames-" + std::to_string(getpid()) + "-" + d.name);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir);
    G::RunSettings settings;
    settings.frame = {float(d.width), float(d.height)};
    settings.assetRoot = BW_ASSET_ROOT;
    settings.dataDir = dataDir.string();
    director.setAudio(std::make_unique<eng::RecordingAudio>());
    G::prepareRun(settings);
    Utils::setBackend(std::make_shared<platform::DesktopBridge>("", dataDir.string()));

    auto software = eng::createCompositor(d.width, d.height);
    int ww = 0, wh = 0;
    windowSize(d, ww, wh);
    // A window of SDL's dummy display: the game's own window path, to a surface of the window's
    // size that is shown nowhere.
    SDL_Window* shown = SDL_CreateWindow("bench", 0, 0, ww, wh, SDL_WINDOW_HIDDEN);
    if (!shown)
        std::printf("# no window: %s\n", SDL_GetError());
    auto window = eng::createWindowCompositor(shown, d.width, d.height);
    auto old = bench::createOldSoftwareRenderer(d.width, d.height);
    director.setRenderer(software.get());

    G::startUp();
    if (G::onApplicationDidFinishLaunching)
        G::onApplicationDidFinishLaunching();
    autoplay::Player player({.spaCar = 2, .spaSetting = 3, .dressCar = 4});
    std::string idle;
    int idleLeft = 0;
    player.onMoment = [&](const std::string& moment) {
        static const std::map<std::string, std::string> idles = {
            {"title", "title-idle"}, {"dirty car", "spa-idle"}, {"dressed car", "dress-idle"}};
        if (auto it = idles.find(moment); it != idles.end()) {
            idle = it->second;
            idleLeft = kIdleFrames;
        }
    };
    std::vector<uint8_t> from(size_t(d.width) * d.height * 4, 1), to(from.size());
    std::map<std::string, Samples> cases;
    struct SpaFrame {
        size_t quads;
        double update, software, window, old, floor;
    };
    std::vector<SpaFrame> spa;
    long frame = 0;
    autoplay::Screen lastScreen = autoplay::Screen::None;
    int framesOnScreen = 0;
    while (!player.finished() && director.now() < 400) {
        auto t = Clock::now();
        director.step(kFrame);
        G::pumpFrame(kFrame);
        const bool frozen = idleLeft > 0;
        if (!frozen)
            player.tick();
        const double update = msSince(t);
        const autoplay::Screen screen = autoplay::currentScreen();
        std::string scene = frozen ? idle : autoplay::screenName(screen);
        if (scene == "home")
            scene = "title";
        std::replace(scene.begin(), scene.end(), ' ', '-');
        // The first half second of a screen builds it and loads what it shows: a case of its
        // own, with a goal of its own.
        framesOnScreen = screen == lastScreen ? framesOnScreen + 1 : 0;
        lastScreen = screen;
        if (framesOnScreen < kEntryFrames)
            scene = autoplay::screenName(screen) + std::string("-entry");
        std::replace(scene.begin(), scene.end(), ' ', '-');
        if (frozen)
            --idleLeft;

        t = Clock::now();
        director.render(*software);
        software->present();
        const double softwareMs = msSince(t);
        t = Clock::now();
        director.setRenderer(window.get());
        director.render(*window);
        window->present();
        director.setRenderer(software.get());
        const double windowMs = msSince(t);
        double oldMs = -1, floorMs = -1;
        if (frame++ % kOldEvery == 0 && withOld) {
            t = Clock::now();
            director.setRenderer(old.get());
            director.render(*old);
            old->present();
            director.setRenderer(software.get());
            oldMs = msSince(t);
            floorMs = copyFloorMs(software->pixelsCovered(), from, to);
        }
        Samples& s = cases[scene];
        s.update.push_back(update);
        s.software.push_back(update + softwareMs);
        s.window.push_back(update + windowMs);
        if (oldMs >= 0) {
            s.old.push_back(update + oldMs);
            s.floor.push_back(floorMs);
        }
        if (screen == autoplay::Screen::Spa && !frozen && framesOnScreen >= kEntryFrames)
            spa.push_back({software->quadCount(), update, softwareMs, windowMs, oldMs, floorMs});
    }
    if (!player.failure().empty())
        std::printf("# %s: the visit stopped: %s\n", d.name, player.failure().c_str());
    // The spa's busiest tenth: the frames with the most pictures drawn.
    std::sort(spa.begin(), spa.end(),
              [](const SpaFrame& a, const SpaFrame& b) { return a.quads > b.quads; });
    spa.resize(std::max<size_t>(1, spa.size() / 10));
    Samples& busiest = cases["spa-busiest"];
    for (const SpaFrame& f : spa) {
        busiest.update.push_back(f.update);
        busiest.software.push_back(f.update + f.software);
        busiest.window.push_back(f.update + f.window);
        if (f.old >= 0) {
            busiest.old.push_back(f.update + f.old);
            busiest.floor.push_back(f.floor);
        }
    }
    std::printf("# %s: %ld frames, peak RSS %ld MB\n", d.name, frame, peakRssKb() / 1024);
    director.setRenderer(nullptr);
    director.reset();
    Utils::setBackend(nullptr);
    window.reset();
    SDL_DestroyWindow(shown);
    std::filesystem::remove_all(dataDir, ec);
    return cases;
}

} // namespace

int main(int argc, char** argv) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        std::printf("# no video: %s\n", SDL_GetError());
    std::vector<const Device*> devices;
    bool withOld = true;
    eng::ComposeBands::setMachineHelpers(0);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-old") == 0)
            withOld = false;
        if (std::strcmp(argv[i], "--particles") == 0 && i + 1 < argc) {
            const int times = std::atoi(argv[++i]);
            eng::ParticleSystem::setFileParticleScale(times);
            std::printf("# particles: %dx each effect's\n", std::max(1, times));
        }
        for (const Device& d : kDevices)
            if (std::strcmp(argv[i], d.name) == 0)
                devices.push_back(&d);
    }
    if (devices.empty())
        for (const Device& d : kDevices)
            devices.push_back(&d);
    struct Verdict {
        std::string text;
        bool met;
    };
    std::vector<Verdict> goals;
    std::vector<std::string> ratios;
    std::printf("# old path: SDL's software renderer drawing every frame whole from the plain "
                "design-size pictures (the tablet stretches them 2x), as the game drew before "
                "its compositor and its dense art\n");
    for (const Device* d : devices) {
        const auto cases = playVisit(*d, withOld);
        const bool phone = std::strncmp(d->name, "iphone", 6) == 0;
        const double frameLimit = phone ? 8 : 16.7;
        for (const auto& [scene, s] : cases) {
            if (scene.starts_with("none") || scene.starts_with("loading"))
                continue; // between screens, and the loading screen's own work
            const double oldMedian = percentile(s.old, 50), floor = percentile(s.floor, 50);
            const double limit = scene.ends_with("-entry") ? 33 : frameLimit;
            std::printf("# update %s %s median_ms=%.2f p99_ms=%.2f\n", scene.c_str(), d->name,
                        percentile(s.update, 50), percentile(s.update, 99));
            for (const auto& [path, v] :
                 {std::pair{"software", &s.software}, {"window", &s.window}}) {
                const double median = percentile(*v, 50), p99 = percentile(*v, 99);
                std::printf("frame %s %s %s median_ms=%.2f p99_ms=%.2f old_median_ms=%.2f "
                            "floor_ms=%.2f\n",
                            scene.c_str(), d->name, path, median, p99, oldMedian, floor);
                char line[256];
                std::snprintf(line, sizeof line, "ratio %s %s %s old/new=%.1f new/floor=%.1f",
                              scene.c_str(), d->name, path, oldMedian / std::max(median, 1e-3),
                              median / std::max(floor, 1e-3));
                ratios.push_back(line);
                std::snprintf(line, sizeof line, "p99 %s %s %s %.2f ms <= %.1f ms", scene.c_str(),
                              d->name, path, p99, limit);
                goals.push_back({line, p99 <= limit});
                if (withOld && scene == "spa-busiest" && std::strcmp(d->name, "ipad") == 0) {
                    std::snprintf(line, sizeof line, "spa-busiest ipad %s %.1fx faster >= 5x", path,
                                  oldMedian / std::max(median, 1e-3));
                    goals.push_back({line, oldMedian >= 5 * median});
                }
            }
        }
        std::fflush(stdout);
    }
    for (const std::string& r : ratios)
        std::printf("%s\n", r.c_str());
    for (const Verdict& g : goals)
        std::printf("goal %s: %s\n", g.text.c_str(), g.met ? "met" : "NOT MET");
    return 0;
}
