// The generated asset tree read through the engine's own loaders: every picture decodes, every
// sheet gives its frames and every particle file makes a working system.
#include "engine/particles.h"
#include "engine/plist.h"
#include "engine/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Loads each generated picture and plist through the engine's own caches and loaders, as a check
// on the asset tree as a whole. The set-up points the file lookup at the tree, and the tests walk
// the folder on disk for names, then load them by those relative names. Besides the direct checks,
// a log capture runs alongside, so a loader that merely logs a complaint also fails the test.
class GeneratedAssets : public bwtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = fs::path(BW_ASSET_ROOT) / "assets" / "iPhone";
        // A fatal failure during set-up keeps the test body from running, so a missing tree is
        // reported once here.
        ASSERT_TRUE(fs::is_directory(root)) << root;
        director().getFileUtils().setResourceRoot(BW_ASSET_ROOT);
        director().getFileUtils().setSearchPaths({"assets/iPhone"});
    }
    // Asset names (relative to the search path) of the files with that extension.
    std::vector<std::string> names(const std::string& extension) const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == extension)
                out.push_back(fs::relative(e.path(), root).string());
        // Directory iteration has no set order; sorting makes the loading order the same on each
        // run.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path root;
    // As a member it exists before SetUp runs, so messages logged there count too.
    bwtest::LogCapture log;
};

TEST_F(GeneratedAssets, EveryPictureDecodes) {
    const auto pictures = names(".png");
    // Without this, an empty folder would let the loop below pass without checking anything.
    ASSERT_FALSE(pictures.empty());
    for (const auto& name : pictures) {
        auto texture = director().getTextureCache().addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->getPixelsWide(), 0) << name;
    }
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(GeneratedAssets, SheetsGiveTheirFramesAndParticleFilesMakeSystems) {
    size_t sheets = 0, particles = 0;
    for (const auto& name : names(".plist")) {
        auto plist = eng::loadPlistFile(name);
        ASSERT_TRUE(plist) << name;
        // A "frames" entry marks a sprite sheet; any other plist has to load as a particle system.
        if (plist->get("frames")) {
            ++sheets;
            // The sheet's frames must be registered before sprites can be made from their names
            // below.
            ASSERT_TRUE(director().getSpriteFrameCache().addSpriteFramesWithFile(name)) << name;
            for (const auto& [frame, value] : *plist->get("frames")->dict()) {
                auto sprite = eng::Sprite::createWithSpriteFrameName(frame);
                EXPECT_GT(sprite->getContentSize().width, 0) << name << " " << frame;
            }
        } else {
            ++particles;
            auto system = eng::ParticleSystem::create(name);
            ASSERT_TRUE(system->isLoaded()) << name;
            // Each system gets a running scene of its own and half a second to emit before its
            // particles are counted.
            auto scene = runScene();
            scene->addChild(system);
            system->resetSystem();
            advance(0.5);
            EXPECT_GT(system->getParticleCount(), 0u) << name;
        }
    }
    EXPECT_GE(sheets, 3u); // the role sheet, the leaf sheets and the bloom animation
    EXPECT_GT(particles, 0u);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

} // namespace
