#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Component;

namespace Detail {

// A small number for each dynamic type of component, handed out on first use; 0 is never one.
[[nodiscard]] std::uint32_t ComponentTypeSlot(const std::type_info& type);

// The number of T, looked up once: components made as a T are given theirs when they are attached, so
// a type's first cast in the middle of a run need not look it up.
template <typename T>
[[nodiscard]] std::uint32_t ComponentTypeSlotOf()
{
    static const std::uint32_t slot = ComponentTypeSlot(typeid(T));
    return slot;
}

// Where the T inside a component of a given dynamic type sits, for each slot: a dynamic_cast asks the
// same question of the same type every frame, and answers it by comparing type names.
//
// One table per T for the whole program: the answers are facts about types, the same on every thread,
// so threads that fill an entry at once store the same value. It is fixed in size and zero from the
// start, so no cast ever asks the heap, not even a type's first; a type whose slot lies beyond it is
// answered by dynamic_cast each time.
struct CastOffsets {
    static constexpr std::size_t Slots = 256;
    // An entry holds the offset plus one, so that 0 can mean "not looked up yet". An offset of -1 would
    // only be looked up again at every cast; objects with virtual functions, aligned to at least a
    // pointer, never sit there.
    static constexpr std::int32_t Unknown = 0;
    static constexpr std::int32_t NotA = std::numeric_limits<std::int32_t>::min();
    std::array<std::atomic<std::int32_t>, Slots> entries{};
};

} // namespace Detail

// dynamic_cast<T*>(component), answered from a table after the first time for each dynamic type. A
// complete object's layout is fixed, so the place of T within it is too.
template <typename T>
[[nodiscard]] T* ComponentCast(Component* component);

template <typename T>
[[nodiscard]] const T* ComponentCast(const Component* component)
{
    return ComponentCast<const T>(const_cast<Component*>(component));
}

} // namespace Engine
