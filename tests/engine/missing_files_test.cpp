// A missing or broken file of any kind is reported once, by name, and leaves an empty
// drawable or silence behind; nothing crashes.
#include "engine/audio.h"
#include "engine/drawables.h"
#include "engine/particles.h"
#include "tests/support/render_fixture.h"

#include <functional>

namespace {

using namespace eng;

class MissingFiles : public bwtest::RenderFixture {};

// A well-formed sheet with one 4 by 4 frame. Its picture, gone.png, is never written, so a failed
// load can only be due to the picture.
constexpr const char* kSheetUsing = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict></dict>
<key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict>
</dict></plist>)";

// One row of the table: a file in some bad state and the code that tries to use it.
struct Case {
    const char* what;
    const char* file;    // the name the log line must carry
    const char* content; // written under `file` first; nullptr: the file does not exist
    // Uses the file; returns true when the result is the empty fallback.
    std::function<bool(const std::string& file)> use;
};

TEST_F(MissingFiles, EachIsLoggedOnceByNameAndGivesAnEmptyResult) {
    // The sprite pointer is used without a check: create must return a sprite even when the
    // picture fails, only without a texture and with no size.
    auto emptySprite = [](const std::string& f) {
        auto s = Sprite::create(f);
        return s->getTexture() == nullptr && s->getContentSize() == Size();
    };
    auto noSheet = [](const std::string& f) {
        return !Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(f);
    };
    // The update by one second shows that a system without a usable file can still be stepped and
    // emits nothing.
    auto noParticles = [](const std::string& f) {
        auto ps = ParticleSystem::create(f);
        ps->update(1);
        return !ps->isLoaded() && !ps->isActive() && ps->getParticleCount() == 0;
    };
    // A result of 0 stands for no sound started.
    auto silentEffect = [](const std::string& f) { return createMixerAudio()->playEffect(f) == 0; };
    // The music is asked to loop, so a track that did start could not have ended by the time
    // isMusicPlaying is called.
    auto silentMusic = [](const std::string& f) {
        auto audio = createMixerAudio();
        audio->playMusic(f, true);
        return !audio->isMusicPlaying();
    };
    // Each row has a file name of its own. A failure remembered from one row therefore can't
    // swallow the log line that another row expects; keep names distinct when adding rows.
    const std::vector<Case> cases = {
        {"missing picture", "nope.png", nullptr, emptySprite},
        {"corrupt picture", "garbage.png", "this is not a picture", emptySprite},
        {"empty picture", "empty.png", "", emptySprite},
        {"missing sheet", "nosheet.plist", nullptr, noSheet},
        {"malformed sheet", "bad-sheet.plist", "<plist><dict><key>frames", noSheet},
        {"sheet without frames", "frameless.plist", "<plist version=\"1.0\"><dict/></plist>",
         noSheet},
        {"particle file missing", "nofx.plist", nullptr, noParticles},
        {"particle file malformed", "badfx.plist", "<plist><dict><real>x", noParticles},
        {"font file missing", "nofont.ttf", nullptr,
         [](const std::string& f) {
             // "Hello" has a size in any working font, so an empty size shows that no replacement
             // face was used. This differs from an unknown family name, for which
             // Label::fontFileFor falls back to an installed face.
             auto label = Label::create("Hello", f, 20);
             return label->getContentSize() == Size();
         }},
        {"sound missing", "nosound.mp3", nullptr, silentEffect},
        {"sound corrupt", "noise.mp3", "definitely not audio", silentEffect},
        {"music missing", "nomusic.mp3", nullptr, silentMusic},
    };
    for (const Case& c : cases) {
        // Adds the row's description to any failure below, as all rows share the same lines of
        // checks.
        SCOPED_TRACE(c.what);
        if (c.content)
            writeFile(c.file, c.content);
        // Cleared after the file is written and just before it is used, so the count below covers
        // this row alone.
        log->lines.clear();
        EXPECT_TRUE(c.use(c.file));
        // Must be an ASSERT, because the next check reads lines[0]. A failure here ends the whole
        // test, and later rows don't run.
        ASSERT_EQ(log->lines.size(), 1u) << (log->lines.empty() ? "" : log->lines[0]);
        EXPECT_NE(log->lines[0].find(c.file), std::string::npos) << log->lines[0];
    }
}

TEST_F(MissingFiles, SheetWithoutItsPictureNamesThePicture) {
    writeFile("lonely.plist", kSheetUsing);
    EXPECT_FALSE(director().getSpriteFrameCache().addSpriteFramesWithFile("lonely.plist"));
    // One line in total, and it names the picture rather than the sheet. The frame must not be
    // registered either, or a lookup of a.png would return a frame with nothing to show.
    EXPECT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(linesMentioning("gone.png"), 1u);
    EXPECT_EQ(director().getSpriteFrameCache().getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(MissingFiles, APictureIsReportedOnlyTheFirstTime) {
    // All three lookups fail, but only the first may log, so the cache has to remember that the
    // name was already reported.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(director().getTextureCache().addImage("absent.png"), nullptr);
    EXPECT_EQ(linesMentioning("absent.png"), 1u);
    // Once the file appears it loads.
    ASSERT_TRUE(solid(2, 2, {1, 1, 1, 255}).savePNG((dir / "absent.png").string()));
    // Emptied before the retry, so the lookup below has to go back to the file instead of using
    // what the cache kept.
    director().getTextureCache().removeAllTextures();
    EXPECT_NE(director().getTextureCache().addImage("absent.png"), nullptr);
}

TEST_F(MissingFiles, EmptyDrawablesDrawNothing) {
    auto scene = Scene::create();
    scene->addChild(Sprite::create("nope.png"));
    scene->addChild(ParticleSystem::create("nofx.plist"));
    scene->addChild(Label::create("Hi", "nofont.ttf", 20));
    renderScene(scene);
    // Gives the particle system a full second in which it could emit, so the quad count after the
    // second frame also covers an updated system.
    advance(1);
    renderFrame();
    EXPECT_EQ(renderer->quadCount(), 0u);
}

} // namespace
