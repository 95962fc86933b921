#include "engine/gpu_probe.h"

namespace eng {

// A page has no other process to ask, and needs none: its canvas is drawn by our compositor,
// which puts the frame's pixels on it in one copy, where SDL's WebGL renderer would add a
// texture upload and a draw to every frame.
GpuProbe::GpuProbe() = default;

GpuProbe::~GpuProbe() = default;

std::optional<bool> GpuProbe::answer() {
    return false;
}

} // namespace eng
