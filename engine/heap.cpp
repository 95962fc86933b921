#include "heap.h"

#include <cstdlib> // names the C library, so the test below can tell glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

#if defined(__GLIBC__)
namespace {
// Below a small picture (256 x 256 pixels): the many small blocks of nodes, actions and
// strings stay in the heap, where they are cheap to make.
constexpr int kOwnPagesFrom = 256 * 1024;
constexpr int kArenas = 2;
} // namespace
#endif

void keepHeapSmall() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

void releaseFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace eng
