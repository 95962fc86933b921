// On the desktop a picture that could not be kept says so without words: a card with the
// dropped photo and a ✓ that closes it, over the save popup, which stays for another try. The
// log names the folder that could not be written.
#include "engine/director.h"
#include "engine/render_target.h"
#include "engine/scene.h"
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/core/utils.h"
#include "game/menus/config_popup.h"
#include "game/menus/picture_not_kept.h"
#include "game/ui/popup.h"
#include "platform/desktop_bridge.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class PictureNotKept : public ::testing::Test {
protected:
    void SetUp() override {
        // The desktop's own album, inside a Pictures "folder" that is a plain file.
        std::ofstream(pictures) << "not a folder";
        Utils::setBackend(std::make_shared<platform::DesktopBridge>(
            game.bridge().catalogueURL, (pictures / "Bubbly Wheels").string()));
        auto scene = GameScene::create();
        root = Layer::create();
        root->setContentSize(G::visibleSize);
        root->enableTouchDispatching(true);
        scene->addChild(root);
        bwtest::show(game, scene);
        auto picture = std::make_shared<eng::RenderTexture>(int(G::canvasSize.width),
                                                            int(G::canvasSize.height));
        picture->clear({200, 40, 40, 255});
        popup = G::showPopup(
            [picture](std::function<void()> close) {
                return config_popup::createSaveImage(picture, close);
            },
            *root, false);
        game.step(0.25f);
    }
    picture_not_kept::Card* card() const {
        return dynamic_cast<picture_not_kept::Card*>(
            game.scene()->getChildByTag(picture_not_kept::tagCard));
    }
    void pressSave() {
        game.tap(bwtest::centreOf(*popup->getChildByTag(config_popup::tagSaveButton)));
        game.step(0.5f);
    }
    size_t albumCopies() const {
        std::error_code ec;
        const fs::path album = pictures / "Bubbly Wheels";
        return fs::is_directory(album, ec)
                   ? size_t(std::distance(fs::directory_iterator(album), fs::directory_iterator()))
                   : 0;
    }

    bwtest::GameHarness game{{.flavour = G::Flavour::Desktop}};
    const fs::path pictures = fs::path(game.dataDir()) / "Pictures";
    LayerPtr root, popup;
};

TEST_F(PictureNotKept, ACardSaysSoAndItsTickClosesItOverThePopup) {
    pressSave();
    ASSERT_NE(card(), nullptr) << "the child is told";
    const bool named = std::any_of(game.logLines().begin(), game.logLines().end(),
                                   [this](const std::string& line) {
                                       return line.find("cannot copy") != std::string::npos &&
                                              line.find(pictures.string()) != std::string::npos;
                                   });
    EXPECT_TRUE(named) << "the log names the folder";
    // The ✓ is whole on the screen, and nothing beneath takes a touch while the card is up.
    const eng::Rect tick = card()->closeBox();
    const eng::Rect screen{eng::Director::getInstance().getVisibleOrigin(), G::visibleSize};
    EXPECT_TRUE(screen.containsPoint(tick.origin) &&
                screen.containsPoint(tick.origin + tick.size.asVec2()));
    pressSave(); // where the save button is beneath the card: the card takes the touch
    const auto& shown = game.scene()->getChildren();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const auto& c) { return c->getTag() == picture_not_kept::tagCard; }),
              1);

    game.tap(tick.origin + tick.size.asVec2() / 2);
    game.step(0.2f);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(popup->getParent(), root.get()) << "the popup stays, for another try";

    fs::remove(pictures);
    pressSave();
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(albumCopies(), 1u);
}

} // namespace
