/*
 * Keeps freed blocks in free lists, one per 16-byte size class, and long name strings in a vector,
 * all of it thread_local so nothing locks. Release shelves a block and Allocate pops the newest of
 * its class, going to the heap when that shelf is empty; KeepName and MakeName do the same for
 * strings. While a Tally lives, Allocate and MakeName also add to its Demand, and Reserve later
 * fills the shelves to match such a Demand.
 */
#include "engine/core/ObjectStorage.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZAREZORA_STORAGE_PASSES_THROUGH 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro, Clang through __has_feature.
#define ZAREZORA_STORAGE_PASSES_THROUGH 1
#endif

namespace Engine::ObjectStorage {

namespace {

#ifdef ZAREZORA_STORAGE_PASSES_THROUGH
constexpr bool Keeps = false;
#else
constexpr bool Keeps = true;
#endif

constexpr std::size_t ClassCount = Demand::ClassCount;
constexpr std::size_t KeptNameLimit = 256;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so it can still be asked while the thread's other objects are torn down: by
// then it says it is closed, and blocks go straight back to the heap.
struct Shelves {
    std::array<FreeBlock*, ClassCount> free{};
    std::array<std::size_t, ClassCount> counts{};
    std::size_t held = 0;
    std::size_t heapRequests = 0;
    bool closed = false;
    bool namesClosed = false;
};
thread_local Shelves shelves;

// Gives this thread's blocks back to the heap when the thread ends.
struct Closer {
    Closer() = default;
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;
    ~Closer()
    {
        shelves.closed = true;
        for (FreeBlock*& head : shelves.free) {
            while (head != nullptr) {
                // Read before the delete, since the link lives inside the block being freed.
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        shelves.counts.fill(0);
        shelves.held = 0;
    }
};
thread_local Closer closer;

struct NameShelf {
    NameShelf() { names.reserve(KeptNameLimit); }
    NameShelf(const NameShelf&) = delete;
    NameShelf& operator=(const NameShelf&) = delete;
    // The flag sits in shelves because this object can no longer be asked once it is gone.
    ~NameShelf() { shelves.namesClosed = true; }
    std::vector<std::string> names;
    // Raised by a reservation for more names than the usual limit.
    std::size_t limit = KeptNameLimit;
};
thread_local NameShelf nameShelf;

thread_local Demand* tally = nullptr;

// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63, the last index. Zero is taken apart
// because size - 1 would wrap around.
std::size_t ClassOf(std::size_t size) noexcept { return size == 0 ? 0 : (size - 1) / Granule; }

std::size_t BytesOf(std::size_t kind) noexcept { return (kind + 1) * Granule; }

// Puts a block of class `kind` on its shelf; false when the thread may keep no more.
bool Shelve(void* memory, std::size_t kind) noexcept
{
    const std::size_t bytes = BytesOf(kind);
    if (shelves.closed || shelves.held + bytes > HeldLimit) {
        return false;
    }
    // The first block kept on a thread makes sure the thread gives them back when it ends.
    (void)&closer;
    // The link is written into the freed block itself, so shelving allocates nothing; even the
    // smallest class has room for one pointer.
    shelves.free[kind] = ::new (memory) FreeBlock{shelves.free[kind]};
    ++shelves.counts[kind];
    shelves.held += bytes;
    return true;
}

std::size_t InlineCapacity() noexcept
{
    static const std::size_t capacity = std::string().capacity();
    return capacity;
}

} // namespace

void* Allocate(std::size_t size)
{
    if (tally != nullptr && size <= LargestPooled) {
        tally->AddBlock(size);
    }
    if (!Keeps || size > LargestPooled || shelves.closed) {
        return ::operator new(size);
    }
    const std::size_t kind = ClassOf(size);
    if (FreeBlock* block = shelves.free[kind]) {
        shelves.free[kind] = block->next;
        --shelves.counts[kind];
        // Shelve added the whole class size, not the size asked for, so the same amount comes off
        // here.
        shelves.held -= BytesOf(kind);
        return block;
    }
    ++shelves.heapRequests;
    // The whole of its size class, so any later object of the class fits in it.
    return ::operator new(BytesOf(kind));
}

void Release(void* memory, std::size_t size) noexcept
{
    if (memory == nullptr) {
        return;
    }
    // The class is worked out again from the size, so it must be the size given to Allocate: 40
    // bytes means class 2, a 48-byte block.
    if (!Keeps || size > LargestPooled || !Shelve(memory, ClassOf(size))) {
        ::operator delete(memory);
    }
}

std::size_t HeldBytes() noexcept { return shelves.held; }

std::size_t HeapRequests() noexcept { return shelves.heapRequests; }

std::string MakeName(std::string_view name, std::string_view suffix)
{
    const std::size_t length = name.size() + suffix.size();
    if (tally != nullptr && length > InlineCapacity()) {
        tally->AddName(length);
    }
    std::string made;
    if (Keeps && length > InlineCapacity() && !shelves.namesClosed) {
        std::vector<std::string>& kept = nameShelf.names;
        // Takes the first string with enough room, newest first, not the tightest fit.
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            if (it->capacity() >= length) {
                made = std::move(*it);
                // The last string fills the gap so that pop_back drops an emptied one; the test
                // avoids moving a string onto itself. Order among kept names does not matter.
                if (&*it != &kept.back()) {
                    *it = std::move(kept.back());
                }
                kept.pop_back();
                break;
            }
        }
    }
    // True only when a long name found no kept string, as short names fit the inline room.
    if (made.capacity() < length) {
        ++shelves.heapRequests;
    }
    made.assign(name);
    made.append(suffix);
    return made;
}

void KeepName(std::string&& name) noexcept
{
    if (!Keeps || name.capacity() <= InlineCapacity() || shelves.namesClosed) {
        return;
    }
    std::vector<std::string>& kept = nameShelf.names;
    // Room is reserved up to the limit, so push_back need not allocate inside this noexcept
    // function. A name beyond the limit stays with the caller.
    if (kept.size() < nameShelf.limit) {
        kept.push_back(std::move(name));
    }
}

void Demand::AddBlock(std::size_t size) noexcept
{
    if (size <= LargestPooled) {
        ++_blocks[ClassOf(size)];
    }
}

void Demand::AddName(std::size_t length) noexcept
{
    ++_names;
    _longestName = std::max(_longestName, length);
}

Demand& Demand::operator+=(const Demand& other) noexcept
{
    for (std::size_t kind = 0; kind < ClassCount; ++kind) {
        _blocks[kind] += other._blocks[kind];
    }
    _names += other._names;
    _longestName = std::max(_longestName, other._longestName);
    _components += other._components;
    return *this;
}

// If one look needs 3 blocks of a class and the other 5, the result is 5, where += would give 8.
Demand Demand::Either(const Demand& a, const Demand& b) noexcept
{
    Demand either;
    for (std::size_t kind = 0; kind < ClassCount; ++kind) {
        either._blocks[kind] = std::max(a._blocks[kind], b._blocks[kind]);
    }
    either._names = std::max(a._names, b._names);
    either._longestName = std::max(a._longestName, b._longestName);
    either._components = std::max(a._components, b._components);
    return either;
}

std::size_t Demand::Blocks(std::size_t size) const noexcept
{
    return size <= LargestPooled ? _blocks[ClassOf(size)] : 0;
}

void Reserve(const Demand& demand)
{
    if (!Keeps || shelves.closed) {
        return;
    }
    for (std::size_t kind = 0; kind < ClassCount; ++kind) {
        // Counts the blocks lying on the shelf now, not those in use by living objects.
        while (shelves.counts[kind] < demand.Blocks(BytesOf(kind))) {
            void* block = ::operator new(BytesOf(kind));
            // The thread is at HeldLimit, so the block goes back and this class stays short of the
            // demand.
            if (!Shelve(block, kind)) {
                ::operator delete(block);
                break;
            }
        }
    }
    if (demand.Names() == 0 || shelves.namesClosed) {
        return;
    }
    std::vector<std::string>& kept = nameShelf.names;
    const auto fits = [&demand](const std::string& name) { return name.capacity() >= demand.LongestName(); };
    auto fitting = static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), fits));
    // With 250 names kept, 4 of them long enough, and 20 wanted, 16 are added and the limit rises
    // to 266. It never drops below its earlier value.
    nameShelf.limit = std::max(nameShelf.limit, kept.size() + demand.Names() - std::min(fitting, demand.Names()));
    kept.reserve(nameShelf.limit);
    for (; fitting < demand.Names(); ++fitting) {
        std::string room;
        room.reserve(demand.LongestName());
        kept.push_back(std::move(room));
    }
}

Tally::Tally(Demand& into) noexcept { tally = &into; }

// Resets to null rather than to an earlier tally, so a nested one would stop the outer count too.
Tally::~Tally() { tally = nullptr; }

} // namespace Engine::ObjectStorage
