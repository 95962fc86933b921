#pragma once
// An allocator for pixel memory that is zero when it is handed out, without a pass that writes
// the zeros: large blocks come from the system as fresh pages, which take no memory until they
// are written. A canvas that starts transparent therefore costs nothing until it is painted.
// Elements made without a value are left as the allocation gave them (zero); elements made with
// one are written as usual.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace eng {

template <class T> struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U> ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (void* p = std::calloc(n, sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    // Value-initialising an element writes nothing: the memory is zero already. Only vectors
    // that never grow back into capacity they once used may rely on this, as pictures do.
    template <class U> void construct(U*) noexcept {}
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const ZeroedAllocator<U>&) const noexcept { return true; }
};

} // namespace eng
