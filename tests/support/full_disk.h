#pragma once
// A disk that fills up, for this process only: while one lives, no file can grow beyond
// `bytes` (RLIMIT_FSIZE; writes past it fail with EFBIG instead of raising SIGXFSZ), much as
// a full disk refuses the rest of a write.
#include <csignal>
#include <sys/resource.h>

namespace bwtest {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace bwtest
