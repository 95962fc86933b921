// The command line with any words in it (split at NUL bytes): parsing never crashes, and a
// line it takes holds only finite numbers within their stated ranges and no empty folder.
#include "game/app/command_line.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool inRange(double value, double least, double most) {
    return std::isfinite(value) && value >= least && value <= most;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    G::CommandLine cli;
    if (!G::parseCommandLine(args, cli).ok)
        return 0;
    const auto& run = cli.run;
    const bool numbersGood = (run.quitAt == -1 || inRange(run.quitAt, 0, 86400)) &&
                             (run.screenshotAt == -1 || inRange(run.screenshotAt, 0, 86400)) &&
                             (run.windowScale == 0 || inRange(run.windowScale, 0.1, 8)) &&
                             inRange(cli.settings.frame.width, 16, 16384) &&
                             inRange(cli.settings.frame.height, 16, 16384);
    if (!numbersGood)
        std::abort(); // a number out of its range was taken
    G::settleFolders(cli);
    (void)G::usageText("bubblywheels");
    return 0;
}
