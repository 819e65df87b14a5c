// The allocator of decoded pixel buffers: elements are left uninitialised (a decoder writes every byte),
// and buffers of a few megabytes sit on huge pages where the system has them, so that a screen-sized
// picture costs a handful of page faults instead of thousands.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace media {

template <class T>
class PixelAllocator {
public:
    using value_type = T;
    // Buffers from this size on are aligned to, and padded out to, whole huge pages.
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}

    // Room for `n` elements; throws std::bad_alloc when there is none.
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        std::size_t bytes = n * sizeof(T);
        void* p = nullptr;
#if defined(MADV_HUGEPAGE)
        if (bytes >= kHugePage) {
            p = std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
            if (p != nullptr)
                ::madvise(p, (bytes + kHugePage - 1) / kHugePage * kHugePage, MADV_HUGEPAGE);
        }
#endif
        if (p == nullptr)
            p = std::malloc(bytes == 0 ? 1 : bytes);
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) {
        std::free(p);
    }

    // Elements made without a value are left as the memory holds them; with arguments, as usual.
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }

    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};

}  // namespace media
