// The sidebar, the more-games button and the list popup, on the virtual clock with a scripted
// bridge.
#include "engine/image.h"
#include "game/core/main_thread_queue.h"
#include "game/core/utils.h"
#include "game/menus/config_popup_more_games.h"
#include "game/menus/config_sidebar.h"
#include "game/menus/more_games_ui.h"
#include "game/ui/sprite_layer.h"
#include "tests/support/icon_pictures.h"
#include "tests/support/log_capture.h"
#include "tests/support/scripted_bridge.h"
#include "tests/ui/widget_fixture.h"

namespace {

// Fixture for the more-games widgets: a scripted bridge is the Utils backend, and a root layer
// that dispatches touches takes whatever a test builds. Time moves only when a test calls
// advance() or run().
class MoreGamesUiTest : public bwtest::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        bridge = std::make_shared<bwtest::ScriptedBridge>();
        Utils::setBackend(bridge);
        root = Layer::create();
        scene->addChild(root);
        root->enableTouchDispatching(true);
        advance(0.1);
    }
    void TearDown() override {
        // The backend is global, so it is unset here; otherwise the next test would begin with
        // this one's bridge.
        Utils::setBackend(nullptr);
        WidgetFixture::TearDown();
    }

    // Steps the clock with the game thread's queue drained every frame, as the game loop does.
    void run(double seconds) {
        // The 1e-9 keeps rounding in the summed sixtieths from adding a frame: run(0.1) is 6 steps
        // and run(5) is 300. Any shorter positive time still takes one whole frame.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            G::mainThreadQueue().drain();
            advance(1.0 / 60);
        }
        // Work queued during the last frame is drained too, so the caller's checks see its effect.
        G::mainThreadQueue().drain();
    }

    // A ready catalogue of apps named after their icons, the icons already in the cache.
    std::shared_ptr<MoreGamesData> readyCatalogue(const std::vector<std::string>& icons) {
        // Made an array from the start, so that with no icons the answer reads "apps":[]; a
        // default json value would be written as null.
        nlohmann::json apps = nlohmann::json::array();
        for (const auto& name : icons) {
            bwtest::cacheIcon("http://icons.test/" + name);
            apps.push_back({{"name", name}, {"icon", "http://icons.test/" + name}});
        }
        bridge->scriptedHttp.answers["http://catalogue.test/apps"] = {
            200, "Content-Type: application/json\r\n", nlohmann::json{{"apps", apps}}.dump(), ""};
        auto data = MoreGamesData::create("http://catalogue.test/apps");
        data->refresh();
        G::mainThreadQueue().drain();
        EXPECT_TRUE(data->isReady());
        return data;
    }

    // Name of the texture on the button's normal sprite, or empty when either is absent. For a
    // cached icon the name contains the file's path, so the tests search in it instead of
    // comparing the whole.
    static std::string shownPicture(const MoreGamesButton& button) {
        auto* sprite = button.getStateSprite("normal");
        return sprite && sprite->getTexture() ? sprite->getTexture()->name() : "";
    }

    // Both phases come with no frame between them and the clock stands still. Whatever the tap
    // starts over time needs a run() before it can be checked.
    void tapAt(eng::Vec2 p) {
        director().handleTouch(eng::TouchPhase::Began, p);
        director().handleTouch(eng::TouchPhase::Ended, p);
    }

    std::shared_ptr<bwtest::ScriptedBridge> bridge;
    LayerPtr root;
    // Made with the fixture, before SetUp, so the counts cover the whole test.
    bwtest::LogCapture log;
};

TEST_F(MoreGamesUiTest, ButtonShowsItsPictureUntilTheFirstReadyCheck) {
    picture("moregames/mg.png", 100, 100);
    auto data = readyCatalogue({"a.png", "b.png", "c.png"});
    auto button = MoreGamesUI::createButton(data, false);
    root->addChild(button);
    EXPECT_EQ(shownPicture(*button), "moregames/mg.png");
    run(2.9);
    EXPECT_EQ(shownPicture(*button), "moregames/mg.png");
    EXPECT_FALSE(button->currAppIdx);

    // The icons then take turns every 5 s: 1, 2, 3 and back to 1.
    const IconCache cache = IconCache::inWritableFolder();
    const auto path = [&](const char* name) {
        return cache.pathFor(std::string("http://icons.test/") + name);
    };
    const std::vector<std::string> expected = {path("a.png"), path("b.png"), path("c.png"),
                                               path("a.png")};
    // This takes the clock from 2.9 to 3.1 s, just past the check at 3 s. Each run(5) below then
    // lands 0.1 s after a change of icon: 8.1, 13.1, 18.1 s.
    run(0.2);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(shownPicture(*button).find(expected[i]), std::string::npos) << i;
        auto* frame = button->getChildByTag(MORE_GAMES_ICON_FRAME_TAG);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        run(5);
    }
    // One line in some 23 s: once the catalogue is found ready, the check is not repeated.
    EXPECT_EQ(log.count("check More Games data ready -- true"), 1u);
}

TEST_F(MoreGamesUiTest, ButtonAsksAFailedCatalogueAgainLessAndLessOften) {
    auto data = MoreGamesData::create("http://catalogue.test/apps"); // answered 404
    data->refresh();
    G::mainThreadQueue().drain();
    ASSERT_TRUE(data->hasError());
    auto button = MoreGamesUI::createButton(data, false);
    root->addChild(button);
    // Checks every 3 s ask for a fetch; after each failure the wait doubles (3 s, 6 s, 12 s,
    // 24 s), so a broken service is asked 5 times in 50 s rather than at every check.
    run(50);
    // The checks fall at 3, 6, 9 and so on up to 48 s, which makes 16.
    EXPECT_EQ(log.count("check More Games data ready -- false"), 16u);
    // By those waits the requests fall at 0 s (the refresh() above), then 3, 9, 21 and 45 s.
    EXPECT_EQ(bridge->scriptedHttp.requested.size(), 5u);

    // Once the service answers, the first check after the wait asks for the fetch and the
    // check after it finds the catalogue ready.
    bridge->scriptedHttp.answers["http://catalogue.test/apps"] = {
        200, "Content-Type: application/json\r\n", R"({"apps":[]})", ""};
    // Goes one frame at a time to stop on the very frame of the sixth request; the limit of 200 s
    // ends the loop if that request never comes.
    while (bridge->scriptedHttp.requested.size() < 6 && director().now() < 200)
        run(1.0 / 60);
    EXPECT_GE(director().now() + 3, data->retryAt()) << "asked at the first check after the wait";
    EXPECT_EQ(log.count("check More Games data ready -- true"), 0u);
    // The check that sent the request had already said false, so the answer is noticed only by the
    // next one, 3 s later.
    run(3);
    EXPECT_EQ(log.count("check More Games data ready -- true"), 1u);
    // An empty catalogue counts as ready but has no icon to show, so the frame stays hidden.
    EXPECT_FALSE(button->getChildByTag(MORE_GAMES_ICON_FRAME_TAG)->isVisible());
}

TEST_F(MoreGamesUiTest, PressWhileNotReadySaysTheGamesAreStillComing) {
    picture("moregames/mg.png", 100, 100);
    // refresh() is not called and the test ends before the first 3 s check, so the press finds the
    // catalogue not ready.
    auto button =
        MoreGamesUI::createButton(MoreGamesData::create("http://catalogue.test/x"), false);
    button->setPosition(300, 300);
    root->addChild(button);
    root->addToTouchResponders(button);
    run(0.1);
    tapAt({300, 300});
    run(0.1);
    // The dialog does not come with the tap itself: it is still absent after 0.1 s and there by
    // 0.3 s.
    EXPECT_TRUE(bridge->dialogs.empty());
    run(0.2);
    ASSERT_EQ(bridge->dialogs.size(), 1u);
    EXPECT_EQ(bridge->dialogs[0].title, "More Games");
    EXPECT_EQ(bridge->dialogs[0].message, "Downloading More Games! Please try again later.");
}

TEST_F(MoreGamesUiTest, SidebarStacksItemsUpwardsAndShowsTheTop) {
    auto sidebar = config_sidebar::createSidebar(300, 120, 0, 30, false, false);
    auto low = SpriteLayer::create(200, 100);
    auto high = SpriteLayer::create(200, 50);
    sidebar->addSubLayer(low, 1, {});
    sidebar->addSubLayer(high, 2, {});
    // Each item adds its own height and a gap of 30: (100 + 30) + (50 + 30) = 210. The low item
    // fills 0 to 100 and the high one 130 to 180, so their centres are at 50 and 155.
    EXPECT_FLOAT_EQ(sidebar->container->getContentSize().height, 210);
    EXPECT_FLOAT_EQ(low->getPositionY(), 50);
    EXPECT_FLOAT_EQ(high->getPositionY(), 155);
    EXPECT_FLOAT_EQ(low->getPositionX(), 150);
    EXPECT_EQ(sidebar->totalItems, 2);
    // The window shows the top of the list, where the item added last is.
    EXPECT_FLOAT_EQ(sidebar->getContentOffset().y, 120 - 210);
    sidebar->clear();
    EXPECT_EQ(sidebar->totalItems, 0);
    EXPECT_FLOAT_EQ(sidebar->totalItemHeight, 0);
    // The removed items must leave the responders as well, or they could still be offered touches.
    EXPECT_TRUE(sidebar->container->getTouchResponders().empty());
}

TEST_F(MoreGamesUiTest, SidebarAddItemStacksAPictureOfTheImage) {
    auto sidebar = config_sidebar::createSidebar(300, 120, 0, 30, false, false);
    picture("menu/close-small.png", 60, 40);
    sidebar->addItem("menu/close-small.png", 7, {});
    ASSERT_EQ(sidebar->totalItems, 1);
    eng::Node* item = sidebar->container->getChildByTag(7);
    ASSERT_NE(item, nullptr);
    // The size is read back from the item, so the check below holds whatever scale the picture is
    // given: the container is one item and one gap of 30 high.
    const eng::Size size = item->getContentSize();
    EXPECT_GT(size.width, 0) << "the picture was loaded";
    EXPECT_FLOAT_EQ(sidebar->container->getContentSize().height, size.height + 30);
}

class SidebarTapTest : public MoreGamesUiTest {
protected:
    // Two items, 100 and 50 high, with 30 between, in a window of the given height.
    void build(float windowHeight) {
        sidebar = config_sidebar::createSidebar(300, windowHeight, 0, 30, false, false);
        // Records the tag of each item called, so the list shows the order of the calls as well as
        // their number.
        auto handler = [this](Layer& item, eng::Vec2) { tapped.push_back(item.getTag()); };
        low = SpriteLayer::create(200, 100);
        high = SpriteLayer::create(200, 50);
        sidebar->addSubLayer(low, 1, handler);
        sidebar->addSubLayer(high, 2, handler);
        root->addChild(sidebar);
        root->addToTouchResponders(sidebar);
        run(0.1);
    }
    std::shared_ptr<Sidebar> sidebar;
    LayerPtr low, high;
    std::vector<int> tapped;
};

TEST_F(SidebarTapTest, HalfHiddenItemScrollsIntoViewAndIsCalledAtOnce) {
    build(160); // the window shows the container from 50 to 210: the low item is half hidden
    // The offset is 160 - 210 = -50, so y 20 in the window is y 70 in the container, inside the
    // low item's 0 to 100.
    tapAt(sidebar->convertToWorldSpace({150, 20}));
    EXPECT_EQ(tapped, std::vector<int>{1});
    EXPECT_EQ(played("sfx/common/right side icon click.mp3"), 1u);
    EXPECT_FLOAT_EQ(sidebar->getContentOffset().y, -50); // the scroll has only begun
    // The offset goes from -50 to 30, which puts the low item at 30 to 130 in the window.
    run(0.15);
    // The item and the 30 below it are in view.
    EXPECT_FLOAT_EQ(sidebar->getContentOffset().y, 30);
}

TEST_F(SidebarTapTest, OnlyTheLastTappedItemIsEnlarged) {
    build(300);
    const float bottom = 300 - 210; // the list sits at the top of the taller window
    tapAt(sidebar->convertToWorldSpace({150, bottom + 50}));
    EXPECT_FLOAT_EQ(low->getScale(), 1.2f);
    tapAt(sidebar->convertToWorldSpace({150, bottom + 155}));
    EXPECT_EQ(tapped, (std::vector<int>{1, 2}));
    // No frame has passed since the tap: both scales are set by the touch itself, not by an
    // animation.
    EXPECT_FLOAT_EQ(low->getScale(), 1);
    EXPECT_FLOAT_EQ(high->getScale(), 1.2f);
    // Tapping the enlarged item again must leave it at 1.2, not multiply it to 1.44.
    tapAt(sidebar->convertToWorldSpace({150, bottom + 155}));
    EXPECT_FLOAT_EQ(high->getScale(), 1.2f);
}

// Searches the node itself and then everything below it, stopping at the first label with exactly
// this text. Either a popup or the whole root can be passed in.
bool saysComingSoon(eng::Node& n) {
    if (auto* label = dynamic_cast<eng::Label*>(&n);
        label && label->getString() == "Coming Soon...")
        return true;
    for (const auto& c : n.getChildren())
        if (saysComingSoon(*c))
            return true;
    return false;
}

TEST_F(MoreGamesUiTest, EmptyCatalogueSaysComingSoon) {
    auto popup = config_popup::createMoreGames([] {}, readyCatalogue({}));
    EXPECT_TRUE(saysComingSoon(*popup));
}

TEST_F(MoreGamesUiTest, WithoutACatalogueTheButtonAsksNoOneAndItsPopupSaysComingSoon) {
    picture("moregames/mg.png", 100, 100);
    auto data = MoreGamesData::create("");
    data->refresh();
    auto button = MoreGamesUI::createButton(data, false);
    button->setPosition(300, 300);
    root->addChild(button);
    root->addToTouchResponders(button);
    // Long enough for three checks, at 3, 6 and 9 s, had the button been making them.
    run(10);
    EXPECT_TRUE(bridge->scriptedHttp.requested.empty());
    EXPECT_EQ(log.count("check More Games data ready"), 0u);
    EXPECT_EQ(shownPicture(*button), "moregames/mg.png");
    tapAt({300, 300});
    run(0.5);
    // The tap opened the popup somewhere under root and the test has no pointer to it, so the
    // search starts at root.
    EXPECT_TRUE(saysComingSoon(*root));
}

TEST_F(MoreGamesUiTest, FreeButtonSendsTheCallbackAndOpensTheStoreLater) {
    const std::string folder = config_popup::moreGamesArtFolder();
    picture(folder + "bg.png", 900, 500);
    picture(folder + "entry.png", 800, 160);
    picture(folder + "free.png", 120, 60);
    bwtest::cacheIcon("http://i.test/a.png", 100);
    bridge->scriptedHttp.answers["http://catalogue.test/apps"] = {
        200, "Content-Type: application/json\r\n",
        R"({"apps":[{"name":"A","icon":"http://i.test/a.png","url":"https://store.test/a",
            "click_callback":"http://track.test/a"}]})",
        ""};
    auto data = MoreGamesData::create("http://catalogue.test/apps");
    data->refresh();
    G::mainThreadQueue().drain();
    ASSERT_TRUE(data->isReady());

    auto popup = config_popup::createMoreGames([] {}, data);
    popup->setPosition(G::canvasSize.width / 2, G::canvasSize.height / 2);
    root->addChild(popup, 10);
    root->addToTouchResponders(popup);
    run(0.1);

    ButtonLayer* free = nullptr;
    // Walks the whole tree and keeps the last ButtonLayer whose tag is not 2. It is a
    // std::function because the lambda has to call itself.
    std::function<void(eng::Node&)> walk = [&](eng::Node& n) {
        if (auto* b = dynamic_cast<ButtonLayer*>(&n); b && b->getTag() != 2)
            free = b;
        for (const auto& c : n.getChildren())
            walk(*c);
    };
    walk(*popup);
    ASSERT_NE(free, nullptr);
    // The position is given in the parent's coordinates, so it is the parent that converts it.
    const eng::Vec2 onFree = free->getParent()->convertToWorldSpace(free->getPosition());
    // 300 to the left is well clear of a button whose picture is 120 wide; a tap there must not
    // count as a click.
    const eng::Vec2 beside = onFree - eng::Vec2{300, 0};

    tapAt(beside);
    run(0.5);
    EXPECT_EQ(log.count("button 1 clicked"), 0u);

    // The button bounces first and clicks at the end of its pulse.
    tapAt(onFree);
    run(0.25);
    EXPECT_EQ(log.count("button 1 clicked"), 1u);
    // The callback goes out with the click, while the store opens only later, between 0.25 and
    // 0.45 s after the tap.
    EXPECT_EQ(bridge->scriptedHttp.requested.back(), "http://track.test/a");
    EXPECT_TRUE(bridge->openedURLs.empty());
    run(0.2);
    EXPECT_EQ(bridge->openedURLs, std::vector<std::string>{"https://store.test/a"});
}

} // namespace
