#pragma once

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Corvane::InputGestures {

// One finger that is down in the current frame, as the recognisers see it. The driver reuses these
// records from frame to frame, so a recogniser keeps the id and a copy of the position, never the
// record itself.
class InputGesturesTouch final {
public:
    static constexpr std::int32_t InvalidId = -1;

    InputGesturesTouch() noexcept = default;
    explicit InputGesturesTouch(const Engine::Touch& touch) noexcept { Init(touch); }
    InputGesturesTouch(std::int32_t id, const Engine::Vector2& position) noexcept { Init(id, position); }

    void Init(const Engine::Touch& touch) noexcept { Init(touch.fingerId, touch.position); }
    void Init(std::int32_t id, const Engine::Vector2& position) noexcept
    {
        _id = id;
        _position = position;
    }

    // The platform's finger id, stable while the finger stays down.
    [[nodiscard]] std::int32_t Id() const noexcept { return _id; }
    // Pixels, origin at the lower-left corner, y up.
    [[nodiscard]] const Engine::Vector2& Position() const noexcept { return _position; }

private:
    std::int32_t _id = InvalidId;
    Engine::Vector2 _position;
};

} // namespace Corvane::InputGestures
