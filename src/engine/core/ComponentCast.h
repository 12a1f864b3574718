#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;

namespace Detail {

// A small number for each dynamic type of component, handed out on first use; 0 is never one.
[[nodiscard]] std::uint32_t ComponentTypeSlot(const std::type_info& type);
// How many numbers have been handed out.
[[nodiscard]] std::uint32_t ComponentTypeCount();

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
struct CastOffsets {
    static constexpr std::ptrdiff_t Unknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t NotA = std::numeric_limits<std::ptrdiff_t>::max();
    std::vector<std::ptrdiff_t> offsets;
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
