// The dress-up's picture: the dressed car alone on the background, saved to the album, and
// the car on the stage just as it was.
#include "engine/image.h"
#include "game/core/utils.h"
#include "game/menus/config_popup.h"
#include "platform/desktop_bridge.h"
#include "tests/scenes/dress_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace dress_model;

class DressPicture : public bwtest::DressFixture {
protected:
    void pressCamera() {
        game.tap(bwtest::centreOf(*panelChild(100)));
        game.step(0.5f);
    }
    eng::Node* saveButton() const {
        eng::Node* up = popup();
        return up ? up->getChildByTag(config_popup::tagSaveButton) : nullptr;
    }
    void pressSave() {
        game.tap(bwtest::centreOf(*saveButton()));
        game.step(0.5f);
    }
    size_t savedMessages() const {
        size_t n = 0;
        for (const auto& d : game.bridge().dialogs)
            n += d.title == "Photo Saved!" ? 1 : 0;
        return n;
    }
    std::string pictureFile() const { return game.dataDir() + "/screenshot.jpg"; }

    static eng::Image asset(const std::string& name) {
        return eng::Image::load(std::string(BW_ASSET_ROOT "/assets/iPhone/").append(name))
            .value_or(eng::Image{});
    }
    // The colour at a point of the canvas (design units, y up) in a picture of it that is
    // `pixelsPerUnit` pixels to the unit.
    static const uint8_t* at(const eng::Image& picture, eng::Vec2 p, float pixelsPerUnit) {
        const int x = int(p.x * pixelsPerUnit);
        const int y = int((G::canvasSize.height - p.y) * pixelsPerUnit);
        return picture.pixel(x, y);
    }
    static bool near(const uint8_t* a, const uint8_t* b, int tolerance) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[c]) - int(b[c])) > tolerance)
                return false;
        return true;
    }
};

TEST_F(DressPicture, ShowsTheCarCentredOnTheBackgroundWithoutThePanel) {
    openReady(1);
    openTab(3);
    chooseItem(2);
    const eng::Vec2 place = model()->getPosition();
    const float scale = model()->getScale();
    const eng::Image screen = game.render();

    pressCamera();
    EXPECT_EQ(model()->getPosition(), place);
    EXPECT_FLOAT_EQ(model()->getScale(), scale);
    ASSERT_NE(saveButton(), nullptr);
    EXPECT_TRUE(part(tagClosedEye)->isVisible()) << "the car shuts its eyes for the camera";
    pressSave();
    ASSERT_EQ(game.bridge().albumSaves.size(), 1u);
    EXPECT_EQ(savedMessages(), 1u);
    EXPECT_EQ(popup(), nullptr) << "closed once the message was dismissed";

    const auto saved = eng::Image::load(pictureFile());
    ASSERT_TRUE(saved);
    const float ppu = 1 / G::canvasScaleFactor;
    ASSERT_EQ(saved->width, int(G::canvasSize.width * ppu));
    const eng::Image background = asset("backgrounds/dress up-1-2.png");
    const eng::Image body = asset("model/car1/car.png");
    ASSERT_FALSE(background.empty());
    ASSERT_FALSE(body.empty());

    // Where the tabs and the camera button stand on the screen, the picture shows the stage.
    for (const eng::Vec2 p : {eng::Vec2{130, 150}, eng::Vec2{1060, 470}}) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        EXPECT_FALSE(near(at(screen, p, 1), at(background, p, 1), 30)) << "covered on screen";
        EXPECT_TRUE(near(at(*saved, p, ppu), at(background, p, 1), 30));
    }

    // A point of the body, left of the eyes and above the wheels, lands where the picture's
    // placement puts it: the canvas centre moved down by 80, at scale 0.8.
    const eng::Vec2 bodyCorner{156, 151}, inBody{130, 172};
    const uint8_t* paint = body.pixel(int(inBody.x), body.height - 1 - int(inBody.y));
    ASSERT_EQ(paint[3], 255);
    const eng::Vec2 modelCentre = G::visibleSize.asVec2() / 2;
    const eng::Vec2 inPicture =
        G::canvasCenter + eng::Vec2{0, -80} + (bodyCorner + inBody - modelCentre) * 0.8f;
    EXPECT_TRUE(near(at(*saved, inPicture, ppu), paint, 30));
    EXPECT_FALSE(near(at(*saved, inPicture, ppu), at(background, inPicture, 1), 30));
}

TEST_F(DressPicture, AFailedWriteOrAlbumCopyShowsNothingAndTheNextPressTriesAgain) {
    openReady(2);
    pressCamera();
    ASSERT_NE(saveButton(), nullptr);

    // The picture's name is taken by a folder: the file cannot be written.
    std::filesystem::create_directory(pictureFile());
    pressSave();
    EXPECT_TRUE(game.bridge().albumSaves.empty());
    EXPECT_NE(popup(), nullptr);
    std::filesystem::remove(pictureFile());

    game.bridge().albumAnswer = "saveToPhotosAlbumFailed";
    game.step(1);
    pressSave();
    EXPECT_EQ(game.bridge().albumSaves.size(), 1u);
    EXPECT_EQ(savedMessages(), 0u);
    EXPECT_NE(popup(), nullptr);

    game.bridge().albumAnswer = "saveToPhotosAlbumSuccess";
    game.step(1);
    pressSave();
    EXPECT_EQ(game.bridge().albumSaves.size(), 2u);
    EXPECT_EQ(savedMessages(), 1u);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(pictureFile()));
}

// A child presses the button again and again while the picture is on its way to the album.
TEST_F(DressPicture, OnePressSavesOnePictureAndPressesWhileItSavesAreIgnored) {
    openReady(3);
    pressCamera();
    ASSERT_NE(saveButton(), nullptr);
    const eng::Vec2 at = bwtest::centreOf(*saveButton());
    for (int press = 0; press < 10; ++press)
        game.tap(at); // one frame each, before the album answers
    game.step(0.5f);
    EXPECT_EQ(game.bridge().albumSaves.size(), 1u);
    EXPECT_EQ(savedMessages(), 1u);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(DressPicture, ThePhotoCardSaysWhereThePictureReallyWent) {
    G::isDesktopPlayer = true;
    game.bridge().albumFolder = "/home/sam/holiday album";
    openReady();
    pressCamera();
    pressSave();
    ASSERT_EQ(savedMessages(), 1u);
    EXPECT_EQ(game.bridge().dialogs.back().message,
              "Your picture was saved to /home/sam/holiday album.");
}

TEST_F(DressPicture, AnAlbumFolderThatCannotBeMadeLogsOneLineAndTheNextPressTriesAgain) {
    namespace fs = std::filesystem;
    // The desktop's own album: a folder inside the pictures folder, which here is a file.
    const fs::path pictures = fs::path(game.dataDir()) / "Pictures";
    std::ofstream(pictures) << "not a folder";
    Utils::setBackend(std::make_shared<platform::DesktopBridge>(
        game.bridge().catalogueURL, (pictures / "Bubbly Wheels").string()));
    const auto failures = [this] {
        return std::count_if(game.logLines().begin(), game.logLines().end(),
                             [](const std::string& line) {
                                 return line.starts_with("saveToPhotosAlbum: cannot copy");
                             });
    };

    openReady();
    pressCamera();
    pressSave();
    EXPECT_EQ(failures(), 1);
    EXPECT_NE(popup(), nullptr);

    fs::remove(pictures);
    game.step(1);
    pressSave();
    EXPECT_EQ(failures(), 1);
    const fs::path album = pictures / "Bubbly Wheels";
    ASSERT_TRUE(fs::is_directory(album));
    EXPECT_EQ(std::distance(fs::directory_iterator(album), fs::directory_iterator()), 1);
}

} // namespace
