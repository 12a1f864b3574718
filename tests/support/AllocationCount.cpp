// Replacement allocation functions that only count. They live in a file of their own, so that the
// compiler never sees an operator new and a free of the same pointer together.
#include "support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The check is nested because a compiler without __has_feature could not parse its use in the same
// condition. The second test below covers compilers that announce the sanitizer by a macro.
#define ZAREZORA_SANITIZED_NEW 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZAREZORA_SANITIZED_NEW 1
#endif

#ifndef ZAREZORA_SANITIZED_NEW

namespace {

// Both atomics are initialised at compile time, so allocations made by static constructors before
// main are counted too.
std::atomic<std::uint64_t> allocations{0};
std::atomic<Testing::AllocationHook> hook{nullptr};

void Count(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // The hook is read once into a local, so clearing it from another thread between the test and
    // the call cannot lead to a call through null.
    if (const Testing::AllocationHook observer = hook.load(std::memory_order_relaxed)) {
        observer(size);
    }
}

void* Allocate(std::size_t size)
{
    Count(size);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // takes one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    Count(size);
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at 32 become 71
    // / 32 * 32 = 64. Size 0 stays 0 and is replaced by one whole alignment below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

bool Testing::AllocationsCounted() noexcept { return true; }
std::uint64_t Testing::AllocationCount() noexcept { return allocations.load(std::memory_order_relaxed); }
void Testing::SetAllocationHook(AllocationHook observer) noexcept { hook.store(observer, std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// Memory from malloc and from aligned_alloc both goes back through free, so every form of delete
// can share it.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t /*alignment*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t /*alignment*/) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept
{
    std::free(memory);
}

#else

// Keeps the same functions linkable under a sanitizer. The count then stays 0, so callers must ask
// here before they draw conclusions from it.
bool Testing::AllocationsCounted() noexcept { return false; }
std::uint64_t Testing::AllocationCount() noexcept { return 0; }
void Testing::SetAllocationHook(AllocationHook /*observer*/) noexcept {}

#endif
