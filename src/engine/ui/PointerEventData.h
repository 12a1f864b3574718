#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Engine {

class EventSystem;

// What the pointer is over: the graphic hit, its object, and where.
struct RaycastResult final {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    // Place in drawing order; higher is nearer the viewer.
    int depth = -1;
    [[nodiscard]] bool IsValid() const noexcept { return gameObject.Alive(); }
};

// The data every interface event carries.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) noexcept : _eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    [[nodiscard]] EventSystem* GetEventSystem() const noexcept { return _eventSystem; }
    // A handler that uses the event marks it, so later handlers of the same event can tell.
    void Use() noexcept { _used = true; }
    void Reset() noexcept { _used = false; }
    [[nodiscard]] bool Used() const noexcept { return _used; }

private:
    EventSystem* _eventSystem;
    bool _used = false;
};

// One pointer (the mouse, or one finger) as the event system follows it from press to release.
// Positions are screen pixels with the origin at the lower-left corner.
class PointerEventData final : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    // The mouse is -1 (left), -2 (right), -3 (middle); a finger is its finger id.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0.0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object under the pointer that took the hover, the press, the drag.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;
    // The objects the pointer is over, from the one hit up to the parents that heard the enter.
    std::vector<Ref<GameObject>> hovered;

    [[nodiscard]] bool IsPointerMoving() const noexcept { return delta.SqrMagnitude() > 0.0F; }
};

} // namespace Engine
