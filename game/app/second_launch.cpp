#include "game/app/second_launch.h"

#include "engine/application.h"
#include "engine/doorbell.h"
#include "engine/log.h"

namespace G {

int answerSecondLaunch(const CommandLine& cli) {
    // A run without a window brings nothing to the front and has no one to tell.
    if (cli.run.headless)
        return 1;
    if (eng::Doorbell::ring(cli.settings.dataDir)) {
        eng::logLine("the Bubbly Wheels already open was asked to come to the front");
        return 0;
    }
    if (!eng::Application::showMessage("Bubbly Wheels", "Bubbly Wheels is already open."))
        eng::warnf("cannot show that the game is already open");
    return 1;
}

} // namespace G
