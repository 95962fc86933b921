#include "game/app/desktop_keys.h"

#include "engine/application.h"
#include "engine/touch.h"
#include "game/core/device_profile.h"
#include "game/core/utils.h"

namespace G {

namespace {

// One question at a time, however often the key is pressed.
bool quitQuestionOpen = false;

void askToQuit(eng::Application& app) {
    if (quitQuestionOpen)
        return;
    quitQuestionOpen = true;
    Utils::sharedUtils()->startAlertView("", "Quit Bubbly Wheels?", "Yes", "No",
                                         [&app](const std::string& answer) {
                                             // Cleared on either answer, so after "No" the next
                                             // press can ask again.
                                             quitQuestionOpen = false;
                                             if (answer == "alertViewYes")
                                                 app.requestQuit();
                                         });
}

} // namespace

void installDesktopKeys(eng::Application& app, bool askBeforeQuit) {
    quitQuestionOpen = false;
    app.onKey = [&app, askBeforeQuit](eng::Key key) {
        if (!isDesktopPlayer || key != eng::Key::Back)
            return false;
        if (askBeforeQuit)
            askToQuit(app);
        else
            app.requestQuit();
        return true;
    };
    // Closing the window again while the question is up is a grown-up who means it.
    app.onWindowClose = [&app, askBeforeQuit] {
        if (!isDesktopPlayer || !askBeforeQuit || quitQuestionOpen)
            return false;
        askToQuit(app);
        // With no scene to show the card on, the answer came at once: the window closes.
        return quitQuestionOpen;
    };
}

} // namespace G
