#pragma once

#include <array>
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
// How often this thread's storage found nothing kept to serve a block or a name and went to the heap.
[[nodiscard]] std::size_t HeapRequests() noexcept;

// What making some objects asks of the storage: blocks by size class, and names too long for a
// string's own room; and how many components they hold, for the lists that track them. A Tally finds
// the storage's part out for one copy of a template; a game adds up what it will have alive at once
// and hands that to Reserve (or World::Reserve) before it starts, so the first time it gets there
// costs the heap nothing either.
class Demand final {
public:
    static constexpr std::size_t ClassCount = LargestPooled / Granule;

    void AddBlock(std::size_t size) noexcept;
    void AddName(std::size_t length) noexcept;
    void AddComponents(std::size_t count) noexcept { _components += count; }
    Demand& operator+=(const Demand& other) noexcept;
    // Enough for either: each count is the larger of the two (for one of several looks, drawn later).
    [[nodiscard]] static Demand Either(const Demand& a, const Demand& b) noexcept;

    [[nodiscard]] std::size_t Blocks(std::size_t size) const noexcept;
    [[nodiscard]] std::size_t Names() const noexcept { return _names; }
    [[nodiscard]] std::size_t LongestName() const noexcept { return _longestName; }
    [[nodiscard]] std::size_t Components() const noexcept { return _components; }

private:
    std::array<std::size_t, ClassCount> _blocks{};
    std::size_t _names = 0;
    std::size_t _longestName = 0;
    std::size_t _components = 0;
};

// Makes sure this thread keeps at least what `demand` asks for, blocks and names, beside what it
// already keeps beyond that; within HeldLimit.
void Reserve(const Demand& demand);

// Adds to `into` what this thread asks of the storage while the tally lives (blocks handed out and
// names made, whether kept ones serve them or not). Tallies do not nest.
class Tally final {
public:
    explicit Tally(Demand& into) noexcept;
    ~Tally();
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;
};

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
