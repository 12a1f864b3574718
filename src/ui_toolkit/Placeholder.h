#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <cstddef>
#include <functional>

namespace Utils::LayoutAnimator::Utils {

// A placeholder rectangle of an animated list, used as a key. It is known by its object's instance id,
// which stays the same once the rectangle is gone, so a map keyed by placeholders keeps working when
// one is destroyed from outside; the rectangle itself is reached through a handle that then reads
// as empty.
class Placeholder final {
public:
    Placeholder() = default;
    Placeholder(Engine::RectTransform& rect) // NOLINT(google-explicit-constructor)
        : _id(rect.InstanceId()), _rect(rect)
    {
    }

    [[nodiscard]] int Id() const noexcept { return _id; }
    // Null once the placeholder has been destroyed.
    [[nodiscard]] Engine::RectTransform* Rect() const noexcept { return _rect.Get(); }

    friend bool operator==(const Placeholder& a, const Placeholder& b) noexcept { return a._id == b._id; }

private:
    int _id = 0;
    Engine::Ref<Engine::RectTransform> _rect;
};

} // namespace Utils::LayoutAnimator::Utils

template <>
struct std::hash<Utils::LayoutAnimator::Utils::Placeholder> {
    std::size_t operator()(const Utils::LayoutAnimator::Utils::Placeholder& placeholder) const noexcept
    {
        return std::hash<int>{}(placeholder.Id());
    }
};
