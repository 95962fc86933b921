// Bubbly Wheels: the program. Reads the run's settings from the command line, opens the window
// (or runs headless) and starts the game in it.
#include "engine/application.h"
#include "engine/director.h"
#include "engine/doorbell.h"
#include "engine/folder_lock.h"
#include "engine/log.h"
#include "engine/sample_scene.h"
#include "game/app/command_line.h"
#include "game/app/desktop_entry.h"
#include "game/app/desktop_keys.h"
#include "game/app/second_launch.h"
#include "game/app/start_up_failure.h"
#include "game/app/startup.h"
#include "game/autoplay/atlas_overview.h"
#include "game/autoplay/screen_atlas.h"
#include "game/autoplay/session.h"
#include "game/core/asset_root.h"
#include "game/core/platform_services.h"
#include "game/core/services.h"
#include "game/ui/gallery_scene.h"
#include "game/ui/turn_picture.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

// The asset generator writes the tree beside the program.
std::string programFolder(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

// The terminal shows what went wrong; the whole log goes to a file in the data folder, for a
// parent or a developer to look at afterwards.
void keepLog(const G::CommandLine& cli) {
    constexpr std::size_t logFileBytes = 1 << 20;
    if (!cli.verbose)
        eng::setConsoleLevel(eng::LogLevel::Warning);
    const std::string file = cli.settings.dataDir + "/bubblywheels.log";
    if (!eng::setLogFile(file, logFileBytes))
        eng::warnf("cannot write the log file %s", file.c_str());
}

// Only the folders the game writes, and only the temporaries it names so. The album may be
// shared with a copy of the game on another data folder: only its long-left temporaries go.
void removeStaleTemporaries(const G::CommandLine& cli, std::filesystem::file_time_type since) {
    eng::removeStaleTemporaries(cli.settings.dataDir, since);
    eng::removeStaleTemporaries(cli.settings.dataDir + "/icons", since);
    if (!cli.settings.albumDir.empty())
        eng::removeStaleTemporaries(cli.settings.albumDir, since - std::chrono::minutes(10));
}

} // namespace

int main(int argc, char** argv) {
    G::CommandLine cli;
    const auto parsed = G::parseCommandLine({argv + 1, argv + argc}, cli);
    if (!parsed.ok || cli.help) {
        if (!parsed.ok)
            std::fprintf(stderr, "%s: %s\n\n", argv[0], parsed.error.c_str());
        std::fputs(G::usageText(argv[0]).c_str(), parsed.ok ? stdout : stderr);
        return parsed.ok ? 0 : 2;
    }
    if (cli.version) {
        std::printf("bubblywheels %s\n", BW_VERSION);
        return 0;
    }
    if (cli.checkDisplay)
        return eng::Application::displayAvailable() ? 0 : 1;
    if (!cli.autoplay.overviewDir.empty())
        return autoplay::writeAtlasOverview(cli.autoplay.overviewDir) ? 0 : 1;
    const auto lookIn = cli.settings.assetRoot.empty()
                            ? G::assetRootCandidates(programFolder(argv[0]))
                            : std::vector<std::string>{cli.settings.assetRoot};
    cli.settings.assetRoot = G::findAssetRoot(lookIn);
    if (cli.settings.assetRoot.empty() && !cli.engineSample) {
        std::fprintf(stderr, "%s: %s\n", argv[0], G::missingAssetsMessage(lookIn).c_str());
        return 1;
    }
    G::settleFolders(cli);
#ifdef __EMSCRIPTEN__
    cli.run.inPage = true;
#endif
    if (cli.settings.dataDir.empty()) {
        std::fprintf(stderr,
                     "%s: there is no home folder to keep the game's files in; name a "
                     "folder with --data-dir\n",
                     argv[0]);
        return 2;
    }
    // A second copy of the game on the same folder would overwrite the first one's files, its
    // log included; the lock's warning says why this copy stops, and the first copy is asked
    // to come to the front.
    bool inUse = false;
    const auto lock = eng::FolderLock::acquire(cli.settings.dataDir, &inUse);
    if (!lock)
        return inUse ? G::answerSecondLaunch(cli) : 1;
    // A folder nobody can write needs no doorbell, nor could it hold one; a page is opened
    // again in a tab of its own, and nothing rings it.
    const auto doorbell = cli.run.headless || cli.run.inPage || !lock->writable()
                              ? nullptr
                              : eng::Doorbell::hang(cli.settings.dataDir);
    if (lock->writable()) {
        removeStaleTemporaries(cli, lock->since());
        keepLog(cli);
    } else {
        eng::warnf("the data folder %s cannot be written: the game starts with the settings "
                   "it holds and saves nothing in this run",
                   cli.settings.dataDir.c_str());
        if (!cli.verbose)
            eng::setConsoleLevel(eng::LogLevel::Warning);
    }
    if (!cli.settings.assetRoot.empty())
        cli.run.iconFile = cli.settings.assetRoot + "/assets/iPhone/icons/app-64.png";
    cli.run.windowClass = G::desktopEntryId;

    eng::Application app(cli.run);
    G::installDesktopKeys(app, cli.askBeforeQuit);
    double last = 0;
    std::unique_ptr<autoplay::Session> session;
    std::unique_ptr<autoplay::ScreenAtlas> atlas;
    app.onFrame = [&last, &session, &atlas](double now) {
        G::pumpFrame(float(now - last));
        last = now;
        if (session)
            session->frame();
        if (atlas)
            atlas->frame();
    };
    app.onLoop = [&app, &doorbell] {
        if (doorbell && doorbell->rung())
            app.raiseWindow();
    };
    app.onEnterBackground = [] {
        if (G::onApplicationDidEnterBackground)
            G::onApplicationDidEnterBackground();
    };
    app.onEnterForeground = [] {
        if (G::onApplicationWillEnterForeground)
            G::onApplicationWillEnterForeground();
    };
    bool started = true;
    // In a page the run returns to the browser at once and this comes when it ends.
    app.onRunEnd = [&session](int) {
        if (session)
            session->runEnded();
        // The HTTP worker stops here, while everything it could still hand an answer to exists.
        G::removePlatformServices();
    };
    const int code = app.run([&] {
        G::prepareRun(cli.settings);
        if (cli.engineSample) {
            eng::Director::getInstance().runWithScene(eng::createSampleScene());
            return;
        }
        G::installPlatformServices(cli.settings);
        started = G::startUp();
        if (started && cli.gallery) {
            // The gallery stands in for the title screen; the game around it is set up as usual.
            eng::Director::getInstance().replaceScene(gallery_scene::create());
            return;
        }
        if (started && G::onApplicationDidFinishLaunching)
            G::onApplicationDidFinishLaunching();
        if (started && G::showsTurnPicture(cli.settings))
            app.setCover(G::createTurnPicture());
        if (started && !cli.autoplay.screensDir.empty())
            atlas = autoplay::ScreenAtlas::start(cli.autoplay.screensDir, app, cli.run.window);
        else if (started)
            session = autoplay::Session::start(cli.autoplay, app, cli.run.headless);
        if (!started)
            G::showStartUpFailure();
    });
    return started ? code : 1;
}
