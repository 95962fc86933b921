#pragma once
// The game's entry and its lifecycle: what runs once when the application has started, the
// hooks the native shell calls on launch and on trips to the background, and the reaction to
// adverts covering the screen.
#include "game/core/app_state.h"
#include "game/core/run_settings.h"

#include <functional>
#include <string>

namespace G {

// Before start-up: tells the engine the frame, profiles the device, reads the visible area and
// sets the asset root, the writable folder and the seed from the run's settings.
void prepareRun(const RunSettings& settings);

// The start-up routine, under the error trap. False when a step failed (the trap has logged
// it and the later steps did not run).
bool startUp();

// Registered with the advertising service: the event's name and a value it ignores.
void onAdvertEvent(const std::string& event, const std::string& info);

} // namespace G
