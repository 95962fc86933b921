// assetgen: writes every picture, sprite sheet, particle file and sound of the game.
//
//   assetgen --out DIR [--no-sounds] [--contact-sheet FILE] [--moregames-demo DIR]
//   assetgen --contact-sheet FILE      (pictures only, drawn into a scratch folder)
//
// The asset folder appears as DIR/iPhone only when everything in it was made and checked; a
// failed run leaves the previous folder as it was.
#include "contact_sheet.hpp"
#include "families.hpp"
#include "manifest.hpp"
#include "moregames_demo.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
    fs::path out;
    fs::path contactSheet;
    fs::path moregamesDemo;
    bool sounds = true;
};

int usage() {
    std::fprintf(stderr, "usage: assetgen --out DIR [--no-sounds] [--contact-sheet FILE] "
                         "[--moregames-demo DIR]\n       assetgen --contact-sheet FILE\n");
    return 2;
}

// Swaps the finished folder in for the old one.
void publish(const fs::path& staged, const fs::path& final) {
    const fs::path old = final.string() + ".old";
    fs::remove_all(old);
    if (fs::exists(final)) {
        fs::rename(final, old);
    }
    fs::rename(staged, final);
    fs::remove_all(old);
}

// The art again at the dense screens' density, in a folder the game searches first there.
// Particle files and sounds are the same at every density and stay in the plain folder only.
void writeDenseArt(const fs::path& root) {
    const DensityScope dense(denseDensity);
    const AssetTree tree(root, denseDevices);
    for (auto* make : {writeCars, writeTools, writeSpaPanels, writeBackgrounds, writeButtons,
                       writePopups, writeCharacters, writeLoadings, writeTurnPicture}) {
        make(tree);
    }
    writeManifest(tree.root());
}

void generate(const Options& options) {
    // Leftovers of runs that were killed are never taken for assets; clear them away.
    if (fs::exists(options.out)) {
        for (const auto& entry : fs::directory_iterator(options.out)) {
            if (entry.path().filename().string().starts_with(".staging-")) {
                fs::remove_all(entry.path());
            }
        }
    }
    const fs::path staging = options.out / (".staging-" + std::to_string(getpid()));
    const AssetTree tree(staging / "iPhone");
    const fs::path dense = staging / ("iPhone-" + std::to_string(denseDensity) + "x");
    const fs::path work = staging / "work";
    fs::create_directories(work);
    try {
        std::vector<Job> jobs;
        if (options.sounds) {
            for (auto* make : {effectJobs, musicJobs, voiceJobs}) {
                auto more = make(tree, work);
                jobs.insert(jobs.end(), more.begin(), more.end());
            }
        }
        std::exception_ptr soundFailure;
        std::thread sounds([&] {
            try {
                runJobs(jobs, std::max(2u, std::thread::hardware_concurrency()));
            } catch (...) {
                soundFailure = std::current_exception();
            }
        });
        try {
            for (auto* make : {writeCars, writeTools, writeSpaPanels, writeBackgrounds,
                               writeButtons, writePopups, writeCharacters, writeLoadings,
                               writeParticles, writeAppIcons, writeDialogArt, writeTurnPicture}) {
                make(tree);
            }
            writeDenseArt(dense);
        } catch (...) {
            sounds.join();
            throw;
        }
        sounds.join();
        if (soundFailure) {
            std::rethrow_exception(soundFailure);
        }
        fs::remove_all(work);
        writeAppCsv(tree.pathOf("app.csv"));
        writeManifest(tree.root());
        publish(dense, options.out / dense.filename());
        publish(tree.root(), options.out / "iPhone");
        fs::remove_all(staging);
    } catch (...) {
        fs::remove_all(staging);
        throw;
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> fs::path { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--out") {
            options.out = value();
        } else if (arg == "--contact-sheet") {
            options.contactSheet = value();
        } else if (arg == "--moregames-demo") {
            options.moregamesDemo = value();
        } else if (arg == "--no-sounds") {
            options.sounds = false;
        } else {
            return usage();
        }
    }
    // A contact sheet alone draws the pictures into a scratch folder just for the sheets.
    const bool scratchOut = options.out.empty() && !options.contactSheet.empty();
    if (scratchOut) {
        options.out = fs::temp_directory_path() / ("assetgen-contact-" + std::to_string(getpid()));
        options.sounds = false;
    }
    if (options.out.empty()) {
        return usage();
    }
    int status = 0;
    try {
        generate(options);
        if (!options.moregamesDemo.empty()) {
            writeMoregamesDemo(options.moregamesDemo);
        }
        if (!options.contactSheet.empty()) {
            writeContactSheets(options.out / "iPhone", options.contactSheet);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        status = 1;
    }
    if (scratchOut) {
        fs::remove_all(options.out);
    }
    return status;
}
