#pragma once
// Whether a window of this machine draws on a GPU, asked in a child process. Learning it means
// making SDL's accelerated renderer once; where there is no GPU, OpenGL is Mesa's software
// rasteriser, and loading it (LLVM, the code it generates, its threads: about 75 MB) stays in
// the process that did for the rest of its run. The child holds it for the moment of the
// question, while this process opens its own window.
#include <optional>

namespace eng {

class GpuProbe {
public:
    // Starts the child. Call before this process starts SDL's video.
    GpuProbe();
    // Waits for a child whose answer was never asked.
    ~GpuProbe();
    GpuProbe(const GpuProbe&) = delete;
    GpuProbe& operator=(const GpuProbe&) = delete;

    // The child's answer: true where SDL's accelerated renderer draws on a GPU, false where it
    // draws in software or cannot be made. nullopt where the child gave none (it could not be
    // started, ended without a word, or took too long; logged): ask in this process then.
    std::optional<bool> answer();

private:
    // The child and the pipe its answer comes through (a page has neither).
    [[maybe_unused]] int pid_ = -1;
    [[maybe_unused]] int fd_ = -1;
};

} // namespace eng
