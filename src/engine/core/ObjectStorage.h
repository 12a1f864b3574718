#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::ObjectStorage {

// Where game objects, components, their handles' shared state and their lists get their memory. A game
// makes and destroys the same kinds of object over and over (the items of a recycled lane, a picked-up
// coin), so memory given back here is kept, by size, for the next object of that size: once a game has
// had its most objects alive at once, making and destroying more asks nothing of the heap.
//
// Each thread keeps its own blocks (worlds run on one thread; a block given back on another thread
// simply joins that thread's blocks), at most HeldLimit bytes of them; what is beyond goes back to the
// heap, as does everything a thread holds when it ends. Blocks larger than LargestPooled come from the
// heap directly. Under an address sanitizer nothing is kept, so it still sees every use after free.
inline constexpr std::size_t Granule = 16;
inline constexpr std::size_t LargestPooled = 1024;
inline constexpr std::size_t HeldLimit = std::size_t{16} << 20U;

[[nodiscard]] void* Allocate(std::size_t size);
void Release(void* memory, std::size_t size) noexcept;
// Bytes this thread keeps for later objects.
[[nodiscard]] std::size_t HeldBytes() noexcept;

// A standard allocator over the same blocks, for the lists and shared states that objects own. Not
// final: the standard containers derive from their allocator.
template <typename T>
class Allocator {
public:
    using value_type = T;

    Allocator() noexcept = default;
    template <typename U>
    Allocator(const Allocator<U>& /*other*/) noexcept // NOLINT(google-explicit-constructor)
    {
    }

    [[nodiscard]] T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= Granule, "pooled blocks are aligned to the granule only");
        return static_cast<T*>(Allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { Release(memory, count * sizeof(T)); }

    template <typename U>
    friend bool operator==(const Allocator& /*a*/, const Allocator<U>& /*b*/) noexcept
    {
        return true;
    }
};

// Names are kept too: an object's name is built in storage that a destroyed object's name left behind
// when it does not fit in the string itself.
[[nodiscard]] std::string MakeName(std::string_view name, std::string_view suffix = {});
void KeepName(std::string&& name) noexcept;

} // namespace Engine::ObjectStorage
