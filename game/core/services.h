#pragma once
// The outside services of the run, installed before start-up (by the program or a test).
#include "game/core/adverts.h"
#include "game/core/analytics.h"

#include <memory>

namespace G {

// Never null: without an installed service these answer as a service that shows nothing.
AdvertService& adverts();
void setAdverts(std::shared_ptr<AdvertService> service);
Analytics& analytics();
void setAnalytics(std::shared_ptr<Analytics> service);

// Once per frame on the game thread, also while the game is paused: delivers what other
// threads handed over and advances the services' own clocks.
void pumpFrame(float dt);

} // namespace G
