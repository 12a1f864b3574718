#pragma once

#include "engine/core/Event.h"

#include <utility>

namespace Utils::LayoutAnimator {

// A value that tells its listeners before it changes, with the old and the new value. Every
// assignment tells them, also one that leaves the value as it was.
template <typename T>
class LayoutDataContainer final {
public:
    LayoutDataContainer() = default;
    explicit LayoutDataContainer(T value) : _value(std::move(value)) {}

    [[nodiscard]] const T& Value() const noexcept { return _value; }

    void Assign(T value)
    {
        if (!OnValueChanged.Empty()) {
            OnValueChanged.Invoke(_value, value);
        }
        _value = std::move(value);
    }

    Engine::Event<const T&, const T&> OnValueChanged;

private:
    T _value{};
};

} // namespace Utils::LayoutAnimator
