#pragma once
// The program's outside services for the run's flavour: the desktop bridge, the advertising
// service (simulated on iOS and Android), analytics. Implemented in platform/.
#include "game/core/run_settings.h"

namespace G {

void installPlatformServices(const RunSettings& settings);
// Drops them again (the program's end, or a test).
void removePlatformServices();

} // namespace G
