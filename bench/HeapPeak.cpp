/*
 * Replaces the C allocation functions with wrappers that forward to glibc's and keep a running
 * total of usable bytes in atomics shared by all threads. Each change of the total may raise the
 * peak; a reset sets base and peak to the current total, and the reading is their difference.
 */
#include "bench/HeapPeak.h"

#include <malloc.h>

#include <atomic>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Signed: blocks from memalign and the like are not counted when made but
// are when freed, so the figure in use may drift; only differences count.
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};
std::atomic<long long> g_base{0};

void Count(long long delta) {
    const long long now = g_inUse.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this value is stored or another
    // thread's is at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

long long Size(void* block) {
    return block ? static_cast<long long>(malloc_usable_size(block)) : 0;
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    Count(Size(block));
    return block;
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    Count(Size(block));
    return block;
}

extern "C" void* realloc(void* block, std::size_t size) {
    const long long before = Size(block);
    void* moved = __libc_realloc(block, size);
    // A failed call leaves the old block in use, so nothing is counted; with size 0 a null result
    // means it was freed.
    if (moved || size == 0) {
        Count(Size(moved) - before);
    }
    return moved;
}

extern "C" void free(void* block) {
    Count(-Size(block));
    __libc_free(block);
}

void ResetHeapPeak() {
    const long long now = g_inUse.load(std::memory_order_relaxed);
    g_base.store(now, std::memory_order_relaxed);
    g_peak.store(now, std::memory_order_relaxed);
}

std::size_t HeapPeakSinceReset() {
    // With 1000 bytes at the reset and a peak of 1500, this gives 500.
    const long long above = g_peak.load(std::memory_order_relaxed) - g_base.load();
    return above > 0 ? static_cast<std::size_t>(above) : 0;
}
