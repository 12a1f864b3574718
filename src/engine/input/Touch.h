#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// Where a finger is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as seen in the current frame. Positions are pixels with the origin at the
// lower-left corner.
struct Touch final {
    // Small and stable while the finger stays down: the lowest id no other finger holds, as phones
    // number their pointers, so ids can be used as indices and never overflow.
    int fingerId = -1;
    Vector2 position;
    // Where the finger came down.
    Vector2 rawPosition;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // True when the mouse stands in for the finger.
    bool fromMouse = false;
};

} // namespace Engine
