// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_meter.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Replaces the global operator new and delete so that each allocation made through them is
// counted. Allocation adds a block's size to in_use and raises peak, and release subtracts it.
// Making a MemoryPeak restarts the shared peak at the current use, so meters must be used one
// after another.
std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
    // malloc(0) may return null, which operator new would take for a failure.
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (pointer != nullptr) {
        const std::size_t now = in_use += malloc_usable_size(pointer);
        std::size_t highest = peak.load();
        // A failed exchange reloads highest, so the loop also ends once another thread has stored
        // a higher peak.
        while (now > highest && !peak.compare_exchange_weak(highest, now)) {
        }
    }
    return pointer;
}

void release(void* pointer) {
    if (pointer != nullptr) {
        // The size must be read before free, and matches what allocate added.
        in_use -= malloc_usable_size(pointer);
        std::free(pointer);
    }
}

} // namespace

MemoryPeak::MemoryPeak() : start(in_use.load()) {
    peak = start;
}

std::size_t MemoryPeak::bytes() const {
    // Capping start at the peak stops the unsigned subtraction from wrapping: start 500 with peak
    // 300 gives 0.
    return peak.load() - std::min(start, peak.load());
}

void* operator new(std::size_t size) {
    if (void* pointer = allocate(size)) {
        return pointer;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void operator delete(void* pointer) noexcept {
    release(pointer);
}

void operator delete[](void* pointer) noexcept {
    release(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
    release(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept {
    release(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    release(pointer);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    release(pointer);
}
