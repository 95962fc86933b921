/*
 * Asks before quitting when the desktop player presses Back, and claims that key even while the
 * question is already open. A file-wide flag links the two steps: it is set before the alert opens
 * and cleared by its answer.
 */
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

void installDesktopKeys(eng::Application& app) {
    quitQuestionOpen = false;
    app.onKey = [&app](eng::Key key) {
        if (!isDesktopPlayer || key != eng::Key::Back)
            return false;
        askToQuit(app);
        return true;
    };
}

} // namespace G
