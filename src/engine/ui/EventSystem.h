#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasElements.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace Engine {

class GameObject;
class Input;
struct Touch;

// Turns the pointer into interface events. Each frame it reads the world's input: every touch is a
// pointer of its own (fingers win while any is down), otherwise the mouse is. It finds the topmost
// graphic under each pointer (by canvas order, then hierarchy order with later siblings on top),
// skipping graphics that are no raycast targets and those under canvas groups that do not block
// raycasts, and sends enter, exit, down, up, click, begin-drag, drag, end-drag, drop and scroll to
// the nearest handler up the parent chain. A press that moves further than the drag threshold becomes
// a drag of the nearest drag handler; the pressed object then gets its pointer-up and no click.
//
// It also keeps the selected object (the focused input field, the last pressed control).
class EventSystem final : public Behaviour {
public:
    static constexpr int MouseLeftId = -1;
    static constexpr int MouseRightId = -2;
    static constexpr int MouseMiddleId = -3;
    static constexpr int DefaultDragThreshold = 10;

    EventSystem() = default;
    EventSystem(const EventSystem& other);

    // The first enabled event system of the world, or null.
    [[nodiscard]] static EventSystem* Current(const World& world);

    [[nodiscard]] int PixelDragThreshold() const noexcept { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) noexcept { _dragThreshold = pixels < 0 ? 0 : pixels; }

    [[nodiscard]] GameObject* CurrentSelectedGameObject() const noexcept { return _selected.Get(); }
    // Deselects the old object and selects the new one (null selects nothing).
    void SetSelectedGameObject(GameObject* selected);

    // Whether a pointer is over an interface graphic (the mouse by default), as this system last saw it:
    // a press of the current frame counts only once this system's Update has run.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = MouseLeftId) const;
    // Whether a graphic that takes the pointer lies at the screen point now, whatever this system has
    // processed yet: what play-field controls ask of a press, so that a press meant for a button or a
    // screen over them never also moves the game, whichever component the frame runs first.
    [[nodiscard]] bool IsPointOverGameObject(const Vector2& screenPosition);
    // Every graphic the pointer can hit at a screen point, topmost first.
    [[nodiscard]] std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition);

    void Update() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool seen = false;
    };

    [[nodiscard]] RaycastResult Raycast(const std::vector<CanvasElement>& elements, const Vector2& position) const;
    PointerEventData& PointerData(int pointerId, bool& created);
    void ProcessTouch(const Touch& touch, const std::vector<CanvasElement>& elements);
    void ProcessMouse(const Input& input, const std::vector<CanvasElement>& elements);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOverGo);
    // Lets go of a pointer that vanished: ends its drag and its hover.
    void ReleasePointer(PointerEventData& data);
    void ReleaseAllPointers();

    // Marks the pass of Update that calls handlers, which hold references into _pointers.
    class Dispatching final {
    public:
        explicit Dispatching(EventSystem& system) noexcept : _system(system) { _system._dispatching = true; }
        ~Dispatching() { _system._dispatching = false; }
        Dispatching(const Dispatching&) = delete;
        Dispatching& operator=(const Dispatching&) = delete;

    private:
        EventSystem& _system;
    };

    int _dragThreshold = DefaultDragThreshold;
    Ref<GameObject> _selected;
    bool _selecting = false;
    std::map<int, Pointer> _pointers;
    bool _dispatching = false;
    // Kept for their storage, so that a frame's look at the canvases allocates nothing.
    CanvasElementBuffers _elements;
};

} // namespace Engine
