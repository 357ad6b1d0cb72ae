/*
 * Routes the replaced operators through three helpers over malloc, aligned_alloc and free. Both
 * sides count the block's usable size, not the size asked for, so a release subtracts what its
 * allocation added and the sized deletes can ignore their size argument. The counters are relaxed
 * atomics: threads may allocate at once, but the counts order no other memory.
 */
#pragma once
// A counting allocator in place of the global operator new/delete: the heap
// held now (g_heap) and its peak since a benchmark last set it (g_peak).
// Include it from one source file of a benchmark binary only: it defines the
// replacement operators.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> g_heap{0};
inline std::atomic<long long> g_peak{0};

namespace heap {
inline void* Counted(void* p) {
    if (!p) return nullptr;
    const long long now =
        g_heap.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed) +
        static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has recorded one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}
inline void* Allocate(std::size_t n) {
    // malloc(0) may return null, which would look like exhaustion here, so zero bytes become one.
    if (void* p = Counted(std::malloc(n ? n : 1))) return p;
    throw std::bad_alloc();
}
inline void* AllocateAligned(std::size_t n, std::align_val_t a) {
    const auto align = static_cast<std::size_t>(a);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc traditionally requires:
    // 100 bytes at 64 become 128.
    if (void* p = Counted(std::aligned_alloc(align, (n + align - 1) / align * align))) return p;
    throw std::bad_alloc();
}
inline void Release(void* p) {
    // The size must be read before free, while the block is still valid.
    if (p) g_heap.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace heap

}  // namespace bench

void* operator new(std::size_t n) { return bench::heap::Allocate(n); }
void* operator new[](std::size_t n) { return bench::heap::Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return bench::heap::Counted(std::malloc(n ? n : 1));
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return bench::heap::Counted(std::malloc(n ? n : 1));
}
void* operator new(std::size_t n, std::align_val_t a) { return bench::heap::AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return bench::heap::AllocateAligned(n, a); }
void operator delete(void* p) noexcept { bench::heap::Release(p); }
void operator delete[](void* p) noexcept { bench::heap::Release(p); }
void operator delete(void* p, std::size_t) noexcept { bench::heap::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::heap::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { bench::heap::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { bench::heap::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { bench::heap::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { bench::heap::Release(p); }
