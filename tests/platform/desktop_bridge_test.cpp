/*
 * Drives the desktop bridge first through its plain functions, checking which addresses it
 * accepts, what it logs and how it copies pictures, and then through the cards it shows in a
 * headless game. The file tests work on real folders under the system's temporary directory and
 * read the copies back. The dialog tests send touches at fixed points of the window and watch two
 * things: the callbacks, and which touch delegate the scene has before, during and after a card.
 */
#include "platform/desktop_bridge.h"
#include "tests/support/full_disk.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// missing copy fails the comparison with its expected contents.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DesktopBridge, OpensOnlyWebAndStoreAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true},
        {"http://example.org", true},
        {"itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=1",
         true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DesktopBridge::isOpenableURL(c.url), c.opens) << c.url;
}

TEST(DesktopBridge, ARunThatOpensNoAddressesOnlyLogsThem) {
    bwtest::LogCapture log;
    // The third argument is what keeps this run from opening addresses; the other tests leave it
    // at its default.
    platform::DesktopBridge bridge("", "/nonexistent-album", false);
    bridge.openURL("https://example.org/rate");
    EXPECT_EQ(log.count("openURL: not opened in this run: https://example.org/rate"), 1u);
    EXPECT_EQ(log.count("xdg-open"), 0u);
}

TEST(DesktopBridge, AlbumCopiesNeverOverwriteEarlierPictures) {
    // The process id keeps runs going on at the same time apart, and remove_all clears what an
    // earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("bw-album-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path picture = dir / "screenshot.jpg";
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before it is copied.
    std::ofstream(picture, std::ios::binary) << "first";
    const std::string album = (dir / "Bubbly Wheels").string();
    const std::string a = platform::DesktopBridge::copyIntoAlbum(picture.string(), album);
    std::ofstream(picture, std::ios::binary) << "second";
    const std::string b = platform::DesktopBridge::copyIntoAlbum(picture.string(), album);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // Both copies come from the same source path, so the names must differ by the album's own
    // numbering. The contents then show that the second copy left the first alone.
    EXPECT_NE(a, b);
    EXPECT_EQ(slurp(a), "first");
    EXPECT_EQ(slurp(b), "second");
    EXPECT_TRUE(
        platform::DesktopBridge::copyIntoAlbum((dir / "missing.jpg").string(), album).empty());
    fs::remove_all(dir);
}

TEST(DesktopBridge, AnAlbumSwappedForALinkOrAFullDiskGetsNoPictureAndLosesNone) {
    const fs::path dir =
        fs::temp_directory_path() / ("bw-album-link-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");
    const fs::path picture = dir / "screenshot.jpg";
    std::ofstream(picture, std::ios::binary) << std::string(200000, 'p');
    const fs::path album = dir / "Bubbly Wheels";
    // A full disk: no cut-short copy is left to take the first number.
    {
        // The picture's 200000 bytes do not fit into 65536. The inner block ends the full disk
        // before the next copy, which has to succeed.
        const bwtest::FullDisk full(65536);
        EXPECT_TRUE(
            platform::DesktopBridge::copyIntoAlbum(picture.string(), album.string()).empty());
    }
    // is_empty throws for a path that does not exist, so this also requires the album folder to be
    // there after the failed copy.
    EXPECT_TRUE(fs::is_empty(album));
    EXPECT_EQ(platform::DesktopBridge::copyIntoAlbum(picture.string(), album.string()),
              (album / "Bubbly Wheels 1.jpg").string());
    // Between two saves the album becomes a link to another folder: the next picture is
    // refused rather than written there.
    fs::rename(album, dir / "moved");
    fs::create_directory_symlink(dir / "elsewhere", album);
    EXPECT_TRUE(platform::DesktopBridge::copyIntoAlbum(picture.string(), album.string()).empty());
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    // The picture saved before the swap is still whole in the renamed folder.
    EXPECT_EQ(slurp(dir / "moved" / "Bubbly Wheels 1.jpg").size(), 200000u);
    fs::remove_all(dir);
}

} // namespace

namespace {

TEST(DesktopBridgeDialogs, AlertIsACardInTheWindowAnsweringByItsButtons) {
    bwtest::GameHarness game;
    game.runBareScene();
    platform::DesktopBridge bridge(std::string("http://x.test/?a=1"), "/nonexistent");
    // Kept from before any card, to tell when a card has taken the touches and when the scene has
    // them back.
    eng::TouchDelegate* sceneDelegate = game.scene()->getTouchDelegate();
    std::vector<std::string> answers;
    // 1136 x 640: the 560 x 340 panel's lower-left corner is at (288, 150); the ✓ and the ✕
    // are centred at (150, 200) and (410, 200) on it.
    for (const eng::Vec2 button : {eng::Vec2{438, 350}, eng::Vec2{698, 350}}) {
        bridge.startAlertView("Quit?", "Really?", "Yes", "Cancel",
                              [&](const std::string& a) { answers.push_back(a); });
        EXPECT_NE(game.scene()->getTouchDelegate(), sceneDelegate);
        game.tap({20, 20}); // beside the buttons: the card stays
        // No answer yet in the first round (x = 438), one from that round in the second (x = 698).
        // The tap beside the buttons must add none.
        EXPECT_EQ(answers.size(), button.x < 500 ? 0u : 1u);
        game.tap(button);
        EXPECT_EQ(game.scene()->getTouchDelegate(), sceneDelegate);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"alertViewYes", "alertViewNo"}));

    // A finger already down when the box comes up does not press its button on lifting.
    int closed = 0;
    // The point is the middle of the panel's width, 288 + 280, and 150 + 200 up, where the single
    // button will appear.
    game.touch(eng::TouchPhase::Began, {568, 350});
    bridge.messageBox("Photo Saved!", "Your image was saved to your Camera Roll!", "Ok",
                      [&] { ++closed; });
    game.touch(eng::TouchPhase::Ended, {568, 350});
    EXPECT_EQ(closed, 0);
    // A press that both begins and ends on the box does count, which shows the button was really
    // under the earlier finger.
    game.tap({568, 350});
    EXPECT_EQ(closed, 1);
}

TEST(DesktopBridgeDialogs, APhotoMessageShowsThePhotoAndAGreenTickThatClosesIt) {
    bwtest::GameHarness game;
    game.runBareScene();
    const std::string photo = game.dataDir() + "/photo.jpg";
    eng::Image magenta(300, 200);
    for (int i = 0; i < 300 * 200; ++i) {
        magenta.rgba[size_t(i) * 4 + 0] = 230;
        magenta.rgba[size_t(i) * 4 + 2] = 230;
        magenta.rgba[size_t(i) * 4 + 3] = 255;
    }
    ASSERT_TRUE(magenta.saveJPEG(photo));
    platform::DesktopBridge bridge(std::string(), game.dataDir() + "/album");
    int closed = 0;
    bridge.pictureMessage("Photo Saved!", "Your picture was saved to your Pictures folder.", "Ok",
                          photo, [&] { ++closed; }, {});
    game.step(1.0f / 60); // decoded away from the game thread, shown on the next frame
    const eng::Image frame = game.render();
    // Setting BW_KEEP_FRAME to a path writes the rendered frame there as a PNG, to be looked at by
    // eye.
    if (const char* keep = std::getenv("BW_KEEP_FRAME"))
        frame.savePNG(keep);
    // The photo fills the left of the 560 x 340 card at (288, 150): its middle at (468, 305).
    const float scale = float(frame.width) / 1136;
    // Card positions count upwards from the bottom and image rows downwards from the top, hence
    // the flip: at scale 1 in a frame 640 high, y = 305 is row 334. The colour limits are looser
    // than the painted 230 because JPEG and scaling shift the values.
    const uint8_t* p = frame.pixel(int(468 * scale), frame.height - 1 - int(305 * scale));
    EXPECT_GT(p[0], 180);
    EXPECT_LT(p[1], 80);
    EXPECT_GT(p[2], 180);
    // The green tick on the right of the card, at (728, 360): its plate below the tick.
    const uint8_t* tick = frame.pixel(int(728 * scale), frame.height - 1 - int(320 * scale));
    EXPECT_GT(tick[1], tick[0] + 40) << "green";
    game.tap({728, 360});
    EXPECT_EQ(closed, 1);
}

} // namespace
