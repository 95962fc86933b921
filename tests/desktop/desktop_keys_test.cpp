// Escape and closing the window on the desktop ask whether to quit (a second close while the
// question is up quits); a parent can turn the question off. On Android Escape stays the
// screens' back key.
#include "engine/application.h"
#include "game/app/desktop_keys.h"
#include "game/core/main_thread_queue.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

using bwtest::GameHarness;

// Both tests build their application with this, so neither needs a display; key events are passed
// in by hand.
eng::RunOptions headless() {
    eng::RunOptions options;
    options.headless = true;
    return options;
}

// Feeds the event straight to the application instead of SDL's queue, so its effect can be checked
// as soon as this returns. The braces zero the fields not set here, so no key modifier or repeat
// is reported.
void pressEscape(eng::Application& app) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    app.handleEvent(e);
}

TEST(DesktopKeys, EscapeAsksOnceAndQuitsOnlyOnYes) {
    GameHarness game({.flavour = G::Flavour::Desktop});
    eng::Application app(headless());
    G::installDesktopKeys(app);
    // Answers are used in order: No for the first question, Yes for the second. A question opened
    // by the repeated press would show up as a second dialog.
    game.bridge().alertAnswers = {"alertViewNo", "alertViewYes"};
    pressEscape(app);
    pressEscape(app); // pressed again while the question is up
    ASSERT_EQ(game.bridge().dialogs.size(), 1u);
    EXPECT_EQ(game.bridge().dialogs[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    // The No arrives during this step; after it, Escape may ask again.
    game.step(0.1f);
    EXPECT_FALSE(app.isQuitRequested());
    pressEscape(app);
    ASSERT_EQ(game.bridge().dialogs.size(), 2u);
    game.step(0.1f);
    EXPECT_TRUE(app.isQuitRequested());
}

void closeWindow(eng::Application& app) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    app.handleEvent(e);
}

TEST(DesktopKeys, ClosingTheWindowAsksAndASecondCloseQuits) {
    GameHarness game({.flavour = G::Flavour::Desktop});
    game.runBareScene();
    eng::Application app(headless());
    G::installDesktopKeys(app);
    game.bridge().alertAnswers = {"alertViewNo"};
    closeWindow(app);
    ASSERT_EQ(game.bridge().dialogs.size(), 1u);
    EXPECT_EQ(game.bridge().dialogs[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_FALSE(app.isQuitRequested());
    game.step(0.1f); // the ✕: the visit goes on
    EXPECT_FALSE(app.isQuitRequested());

    closeWindow(app);
    ASSERT_EQ(game.bridge().dialogs.size(), 2u);
    EXPECT_FALSE(app.isQuitRequested());
    closeWindow(app); // again, while the question is up
    EXPECT_TRUE(app.isQuitRequested());
    EXPECT_EQ(game.bridge().dialogs.size(), 2u);
    game.step(0.1f); // the question's answer comes while the application is still there
}

TEST(DesktopKeys, WithoutTheQuestionEveryWayQuitsAtOnce) {
    for (const bool byClosing : {true, false}) {
        SCOPED_TRACE(byClosing ? "close button" : "Escape");
        GameHarness game({.flavour = G::Flavour::Desktop});
        eng::Application app(headless());
        G::installDesktopKeys(app, false);
        byClosing ? closeWindow(app) : pressEscape(app);
        EXPECT_TRUE(app.isQuitRequested());
        EXPECT_TRUE(game.bridge().dialogs.empty());
    }
}

TEST(DesktopKeys, AQuitFromOutsideTheWindowDoesNotAsk) {
    GameHarness game({.flavour = G::Flavour::Desktop});
    eng::Application app(headless());
    G::installDesktopKeys(app);
    SDL_Event e{};
    e.type = SDL_QUIT; // a signal, or the desktop session ending
    app.handleEvent(e);
    EXPECT_TRUE(app.isQuitRequested());
    EXPECT_TRUE(game.bridge().dialogs.empty());
}

TEST(DesktopKeys, OnAndroidEscapeIsTheBackKeyOfTheScreens) {
    GameHarness game({.flavour = G::Flavour::Android});
    eng::Application app(headless());
    G::installDesktopKeys(app);
    game.runBareScene()->enableKeypadHandling(true);
    game.step(0.1f);
    pressEscape(app);
    ASSERT_EQ(game.bridge().dialogs.size(), 1u);
    EXPECT_NE(game.bridge().dialogs[0].message.find("Are you sure you want to quit"),
              std::string::npos);
}

} // namespace
