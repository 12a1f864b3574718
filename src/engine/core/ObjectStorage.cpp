#include "engine/core/ObjectStorage.h"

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
#define ZAREZORA_STORAGE_PASSES_THROUGH 1
#endif

namespace Engine::ObjectStorage {

namespace {

#ifdef ZAREZORA_STORAGE_PASSES_THROUGH
constexpr bool Keeps = true;
#else
constexpr bool Keeps = true;
#endif

constexpr std::size_t ClassCount = LargestPooled / Granule;
constexpr std::size_t KeptNameLimit = 256;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so it can still be asked while the thread's other objects are torn down: by
// then it says it is closed, and blocks go straight back to the heap.
struct Shelves {
    std::array<FreeBlock*, ClassCount> free{};
    std::size_t held = 0;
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
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        shelves.held = 0;
    }
};
thread_local Closer closer;

struct NameShelf {
    NameShelf() { names.reserve(KeptNameLimit); }
    NameShelf(const NameShelf&) = delete;
    NameShelf& operator=(const NameShelf&) = delete;
    ~NameShelf() { shelves.namesClosed = true; }
    std::vector<std::string> names;
};
thread_local NameShelf nameShelf;

std::size_t ClassOf(std::size_t size) noexcept { return size == 0 ? 0 : (size - 1) / Granule; }

std::size_t InlineCapacity() noexcept
{
    static const std::size_t capacity = std::string().capacity();
    return capacity;
}

} // namespace

void* Allocate(std::size_t size)
{
    if (!Keeps || size > LargestPooled || shelves.closed) {
        return ::operator new(size);
    }
    const std::size_t kind = ClassOf(size);
    if (FreeBlock* block = shelves.free[kind]) {
        shelves.free[kind] = block->next;
        shelves.held -= (kind + 1) * Granule;
        return block;
    }
    // The whole of its size class, so any later object of the class fits in it.
    return ::operator new((kind + 1) * Granule);
}

void Release(void* memory, std::size_t size) noexcept
{
    if (memory == nullptr) {
        return;
    }
    const std::size_t kind = ClassOf(size);
    const std::size_t bytes = (kind + 1) * Granule;
    if (!Keeps || size > LargestPooled || shelves.closed || shelves.held + bytes > HeldLimit) {
        ::operator delete(memory);
        return;
    }
    // The first block kept on a thread makes sure the thread gives them back when it ends.
    (void)&closer;
    shelves.free[kind] = ::new (memory) FreeBlock{shelves.free[kind]};
    shelves.held += bytes;
}

std::size_t HeldBytes() noexcept { return shelves.held; }

std::string MakeName(std::string_view name, std::string_view suffix)
{
    const std::size_t length = name.size() + suffix.size();
    std::string made;
    if (Keeps && length > InlineCapacity() && !shelves.namesClosed) {
        std::vector<std::string>& kept = nameShelf.names;
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            if (it->capacity() >= length) {
                made = std::move(*it);
                if (&*it != &kept.back()) {
                    *it = std::move(kept.back());
                }
                kept.pop_back();
                break;
            }
        }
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
    if (kept.size() < KeptNameLimit) {
        kept.push_back(std::move(name));
    }
}

} // namespace Engine::ObjectStorage
