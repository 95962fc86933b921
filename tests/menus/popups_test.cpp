// The popups: the reminder's single answer, the picture saving flow and the review address.
#include "engine/render_target.h"
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/menus/config_popup.h"
#include "game/ui/popup.h"
#include "tests/scenes/flow_helpers.h"
#include "tests/support/full_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using bwtest::GameHarness;

// Gives each test a scene whose root layer hosts the popup and passes touches on. The popup is a
// child of that root, and the harness's bridge records what would have gone to the phone: dialogs,
// album saves and opened addresses.
class Popups : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = GameScene::create();
        root = Layer::create();
        root->setContentSize(G::visibleSize);
        root->enableTouchDispatching(true);
        scene->addChild(root);
        bwtest::show(game, scene);
    }
    // Shows the popup on the root and lets a quarter of a second pass before the test touches it.
    // A second call replaces `popup`, so popupUp() then speaks of the newer one.
    LayerPtr present(const G::PopupCreator& create) {
        popup = G::showPopup(create, *root, false);
        game.step(0.25f);
        return popup;
    }
    // The fixture's own pointer keeps a closed popup alive, so being closed shows as having lost
    // the root as its parent, not as a null pointer.
    bool popupUp() const { return popup && popup->getParent() == root.get(); }
    eng::Vec2 at(eng::Node& node) const { return bwtest::centreOf(node); }

    GameHarness game{{.flavour = G::Flavour::IOS}};
    LayerPtr root, popup;
};

TEST_F(Popups, RemindGivesOneAnswerAndCloses) {
    std::vector<std::string> answers;
    present([&answers](std::function<void()> close) {
        return config_popup::createRemind(
            close, [&answers](const std::string& a) { answers.push_back(a); });
    });
    eng::Node* panel = popup->getChildByTag(1);
    game.tap(at(*panel->getChildByTag(2)));
    // The other button is tapped before the test steps the game on, when a popup that only closes
    // later could still take a second answer.
    game.tap(at(*panel->getChildByTag(3)));
    game.step(0.5f);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_FALSE(popupUp());
}

TEST_F(Popups, PopupTakesEveryTouchWhileItIsUp) {
    int below = 0;
    auto button = Layer::create();
    // The button fills the screen, so the tap at 20, 20 would reach it if the popup let touches
    // through.
    button->setContentSize(G::visibleSize);
    button->tapHandler = [&below](Layer&) { ++below; };
    root->addChild(button);
    root->addToTouchResponders(button);
    present([](std::function<void()> close) { return config_popup::createRateUs(close); });
    game.tap({20, 20});
    EXPECT_EQ(below, 0);
}

class SavePicture : public Popups {
protected:
    // The lambda holds the picture by shared pointer, which keeps it alive after open() returns.
    // Calling open() again presents a fresh popup with a fresh picture.
    void open() {
        auto picture = std::make_shared<eng::RenderTexture>(int(G::canvasSize.width),
                                                            int(G::canvasSize.height));
        picture->clear({200, 40, 40, 255});
        present([picture](std::function<void()> close) {
            return config_popup::createSaveImage(picture, close);
        });
    }
    eng::Node* saveButton() const { return popup->getChildByTag(config_popup::tagSaveButton); }
    // Counts over the whole test, since the recorded dialogs are not cleared between presses; a
    // later expectation of 1 can mean that nothing new was said.
    size_t savedMessages() const {
        size_t n = 0;
        for (const auto& d : game.bridge().dialogs)
            n += d.title == "Photo Saved!" ? 1 : 0;
        return n;
    }
};

TEST_F(SavePicture, EachPressSavesTheFileAgainAndTheAlbumSuccessClosesThePopup) {
    // With the album refusing, the press still writes the file and asks the album, but there is no
    // message and the popup stays.
    game.bridge().albumAnswer = "saveToPhotosAlbumFailed";
    open();
    ASSERT_NE(saveButton(), nullptr);
    const std::string file = game.dataDir() + "/screenshot.jpg";
    game.tap(at(*saveButton()));
    game.step(0.3f);
    ASSERT_EQ(game.bridge().albumSaves.size(), 1u);
    EXPECT_EQ(std::filesystem::path(game.bridge().albumSaves[0]).filename(), "screenshot.jpg");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(savedMessages(), 0u);
    EXPECT_TRUE(popupUp()) << "the player may try again";

    // With the first file gone, finding one after the next press proves that this press wrote it
    // again.
    std::filesystem::remove(file);
    game.bridge().albumAnswer = "saveToPhotosAlbumSuccess";
    game.tap(at(*saveButton()));
    game.step(0.3f);
    EXPECT_EQ(game.bridge().albumSaves.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(savedMessages(), 1u);
    game.step(0.3f);
    EXPECT_FALSE(popupUp()) << "closed when the message box was dismissed";
}

TEST_F(SavePicture, OnAFullDiskTheOldPictureStaysAndNothingSaysSaved) {
    open();
    const std::string file = game.dataDir() + "/screenshot.jpg";
    // A first save on a working disk leaves a good file to compare with, and brings the album and
    // message counts to 1.
    game.tap(at(*saveButton()));
    game.step(0.6f);
    ASSERT_EQ(savedMessages(), 1u);
    open();
    const auto bytes = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string good = bytes();
    {
        // The disk is full only within this block, around the one press; the file is read back
        // after it ends.
        bwtest::FullDisk full(4096);
        game.tap(at(*saveButton()));
        game.step(0.6f);
    }
    // Comparing all the bytes catches a file cut short or emptied by the failed save, which a
    // check that it exists would miss.
    EXPECT_EQ(bytes(), good);
    EXPECT_EQ(game.bridge().albumSaves.size(), 1u) << "the album gets nothing";
    EXPECT_EQ(savedMessages(), 1u);
    EXPECT_TRUE(popupUp()) << "the player may try again";
}

TEST(ReviewAddress, StoreIdGoesIntoTheQueryEscaped) {
    const std::string page = "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/"
                             "viewContentsUserReviews?type=Purple+Software&id=";
    EXPECT_EQ(config_popup::reviewAddress("123456789"), page + "123456789");
    EXPECT_EQ(config_popup::reviewAddress(""), page);
    // A bare & would begin another parameter and a bare # would cut off the rest as a fragment, so
    // they become %26 and %23; = and / are escaped too, while the dots stay.
    EXPECT_EQ(config_popup::reviewAddress("1&x=y/../#z"), page + "1%26x%3Dy%2F..%2F%23z");
    EXPECT_EQ(config_popup::reviewAddress(" 12 "), page + "%2012%20");
}

TEST_F(Popups, RateButtonOpensTheReviewPageAndCloses) {
    present([](std::function<void()> close) { return config_popup::createRateUs(close); });
    // The rate button is the popup's child at z-order 3.
    eng::Node* rate = nullptr;
    for (const auto& child : popup->getChildren())
        if (child->getLocalZOrder() == 3)
            rate = child.get();
    ASSERT_NE(rate, nullptr);
    game.tap(at(*rate));
    game.step(0.5f);
    ASSERT_EQ(game.bridge().openedURLs.size(), 1u);
    EXPECT_EQ(game.bridge().openedURLs[0], config_popup::reviewAddress(G::AppStoreID));
    // The line above would hold for any id, since both sides use the same one, so the id itself is
    // checked here.
    EXPECT_EQ(G::AppStoreID, "123456789");
    EXPECT_FALSE(popupUp());
}

} // namespace
