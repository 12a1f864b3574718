/*
 * Turns mouse and touch input into handler calls on interface objects. Each update brings the
 * canvases up to date, collects their elements in drawing order and finds the topmost hit for each
 * pointer, which then drives press, hover and drag. What must last between frames is held in one
 * record per pointer id, so a release can be matched with its press. Handlers may switch the
 * system off in the middle of a pass, so the passes check for that and the records are let go only
 * once none is in use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {

namespace {

bool Contains(const std::vector<Ref<GameObject>>& objects, const GameObject* object)
{
    return std::any_of(objects.begin(), objects.end(),
        [object](const Ref<GameObject>& ref) { return ref.Get() == object; });
}

// The nearest object that has both on its parent chain (each its own ancestor), or null.
GameObject* CommonRoot(GameObject* a, GameObject* b)
{
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    for (GameObject* x = a; x != nullptr; x = x->Parent()) {
        for (GameObject* y = b; y != nullptr; y = y->Parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

// The active state is tested here as well as on collection, because a handler called earlier in
// the same pass may have switched the graphic off. The walk over the parent groups comes after the
// cheaper tests have ruled out most elements.
bool Hits(const CanvasElement& element, const Vector2& position)
{
    const Graphic& graphic = *element.graphic;
    if (!graphic.RaycastTarget() || !graphic.IsActiveAndEnabled()) {
        return false;
    }
    if (!InsideClip(element.clip, position.x, position.y)) {
        return false;
    }
    const auto* rect = dynamic_cast<const RectTransform*>(&graphic.GetTransform());
    if (rect == nullptr || !RectTransform::RectangleContainsScreenPoint(*rect, position)) {
        return false;
    }
    return CanvasGroup::GroupsBlockRaycasts(graphic.GetGameObject()) && graphic.Raycast(position);
}

} // namespace

// Only the base and the drag threshold are copied. Pointers in progress and the selection belong
// to the running system, so a copy starts without them.
EventSystem::EventSystem(const EventSystem& other) : Behaviour(other), _dragThreshold(other._dragThreshold) {}

// With several systems active, the first one in the order the world finds them wins.
EventSystem* EventSystem::Current(const World& world)
{
    for (EventSystem* system : world.FindObjectsOfType<EventSystem>()) {
        if (system->IsActiveAndEnabled()) {
            return system;
        }
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected)
{
    if (_selecting) {
        // A select handler that selects something else would recurse without end.
        Debug::LogWarning("Attempting to select " + (selected != nullptr ? selected->Path() : std::string("nothing"))
            + " while already selecting an object; ignored");
        return;
    }
    if (_selected.Get() == selected) {
        return;
    }
    _selecting = true;
    BaseEventData data(this);
    // While the deselect handlers run, the old object is still the selected one; by the time the
    // select handlers run, the new one is. Both get the same event data.
    ExecuteEvents::Execute<IDeselectHandler>(_selected.Get(),
        [&](IDeselectHandler& handler) { handler.OnDeselect(data); });
    _selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& handler) { handler.OnSelect(data); });
    _selecting = false;
}

// Answers from the hover state left by the last pass, without a new raycast. An id with no record,
// or one whose entered object has since been destroyed, counts as over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const auto found = _pointers.find(pointerId);
    return found != _pointers.end() && found->second.data.pointerEnter.Alive();
}

// Unlike the query by pointer id, this lays out the canvases and casts at once, so it works for a
// point that no pointer has visited.
bool EventSystem::IsPointOverGameObject(const Vector2& screenPosition)
{
    Canvas::ForceUpdateCanvases(GetWorld());
    return Raycast(CollectCanvasElements(GetWorld()), screenPosition).IsValid();
}

RaycastResult EventSystem::Raycast(const std::vector<CanvasElement>& elements, const Vector2& position) const
{
    // Elements come in drawing order, so going backwards meets the topmost first, and the first
    // hit hides whatever lies below it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (Hits(*it, position)) {
            RaycastResult result;
            result.gameObject = it->graphic->GetGameObject();
            result.graphic = *it->graphic;
            result.screenPosition = position;
            result.depth = it->graphic->Depth();
            return result;
        }
    }
    return {};
}

// Gives every hit rather than the first, topmost first. The layout is forced before collecting
// because the clips are worked out from where the masks are at that moment.
std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition)
{
    Canvas::ForceUpdateCanvases(GetWorld());
    const std::vector<CanvasElement> elements = CollectCanvasElements(GetWorld());
    std::vector<RaycastResult> results;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (Hits(*it, screenPosition)) {
            RaycastResult result;
            result.gameObject = it->graphic->GetGameObject();
            result.graphic = *it->graphic;
            result.screenPosition = screenPosition;
            result.depth = it->graphic->Depth();
            results.push_back(result);
        }
    }
    return results;
}

// Finds or makes the record for a pointer and marks it seen, which keeps Update from releasing it
// as gone. `created` tells the caller that the record holds no earlier position to measure a delta
// from.
PointerEventData& EventSystem::PointerData(int pointerId, bool& created)
{
    auto found = _pointers.find(pointerId);
    created = found == _pointers.end();
    if (created) {
        found = _pointers.emplace(pointerId, Pointer{PointerEventData(this), false}).first;
        found->second.data.pointerId = pointerId;
    }
    found->second.seen = true;
    return found->second.data;
}

void EventSystem::Update()
{
    const Input* input = GetWorld().FindService<Input>();
    if (input == nullptr) {
        return;
    }
    // A modal panel that captured the input is itself interface: it covers everything below it, so the
    // pointer can only reach the panel, which is why the event system still reads it.
    const Input::ReadThroughCapture readThrough(*input);
    // The order matters: collecting reads the masks' world rectangles, which the layout may just
    // have moved. Both calls share the kept buffers, so the canvases need not be found anew each
    // time.
    Canvas::ForceUpdateCanvases(GetWorld(), _elements.canvases);
    CollectCanvasElements(GetWorld(), _elements);
    const std::vector<CanvasElement>& elements = _elements.elements;
    for (auto& [id, pointer] : _pointers) {
        pointer.seen = false;
    }
    {
        // This block bounds the guard's life, so every handler called for a pointer runs inside it
        // and the release of all pointers comes after it.
        const Dispatching dispatching(*this);
        // While there are touches the mouse is not read at all, so its records are not marked seen
        // in such a pass.
        if (input->TouchCount() > 0) {
            for (const Touch& touch : input->Touches()) {
                ProcessTouch(touch, elements);
                if (!IsActiveAndEnabled()) {
                    break;
                }
            }
        } else {
            ProcessMouse(*input, elements);
        }
        // A pointer that is gone without its release (a finger list that changed under a drag) lets go.
        for (auto it = _pointers.begin(); it != _pointers.end() && IsActiveAndEnabled();) {
            // Only ids from 0 up are let go here; a record with a negative id stays even when this
            // pass did not see it.
            if (!it->second.seen && it->first >= 0) {
                ReleasePointer(it->second.data);
                it = _pointers.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (!IsActiveAndEnabled()) {
        // A handler switched this system off; the pointers it was handling let go now that none is in use.
        ReleaseAllPointers();
    }
}

void EventSystem::OnDisable()
{
    // Switched off by a handler this system called: the pointer being handled is still in use, so
    // Update lets go of them all once its pass is over.
    if (!_dispatching) {
        ReleaseAllPointers();
    }
}

void EventSystem::ReleaseAllPointers()
{
    // Taken out first: the handlers called here may switch this system on and off again.
    std::map<int, Pointer> pointers = std::move(_pointers);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly before
    // handlers can add to it.
    _pointers.clear();
    for (auto& [id, pointer] : pointers) {
        ReleasePointer(pointer.data);
    }
}

// Ends whatever the pointer was doing without a click or a drop: up for the press, then end of
// drag, then exits. The fields are cleared after the up and end-drag handlers, which can therefore
// still read what was pressed and dragged.
void EventSystem::ReleasePointer(PointerEventData& data)
{
    if (GameObject* press = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press,
            [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    }
    if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
            [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.eligibleForClick = false;
    HandlePointerExitAndEnter(data, nullptr);
}

void EventSystem::ProcessTouch(const Touch& touch, const std::vector<CanvasElement>& elements)
{
    bool created = false;
    PointerEventData& data = PointerData(touch.fingerId, created);
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    data.Reset();
    if (created || pressed) {
        data.position = touch.position;
        data.delta = Vector2::zero;
    } else {
        // The delta must be taken before the position is overwritten: from (100, 50) to (110, 50)
        // it is (10, 0). A new or just pressed finger has no previous position that counts, so its
        // delta is zero.
        data.delta = touch.position - data.position;
        data.position = touch.position;
    }
    data.button = PointerEventData::InputButton::Left;
    data.scrollDelta = Vector2::zero;
    data.pointerCurrentRaycast = Raycast(elements, data.position);
    ProcessPress(data, pressed, released, true);
    if (!released) {
        ProcessMove(data);
        ProcessDrag(data);
    } else {
        // Dropping the record makes a later touch with the same finger id start afresh. `data`
        // refers into the map and must not be used after this.
        _pointers.erase(touch.fingerId);
    }
}

void EventSystem::ProcessMouse(const Input& input, const std::vector<CanvasElement>& elements)
{
    const Vector2 position = input.MousePosition().XY();
    const RaycastResult hit = Raycast(elements, position);
    struct Button {
        int id;
        int index;
        PointerEventData::InputButton button;
    };
    // The buttons share one position and one hit, but each has its own record, so a left drag and
    // a right press can go on side by side.
    for (const Button& button : {Button{MouseLeftId, 0, PointerEventData::InputButton::Left},
             Button{MouseRightId, 1, PointerEventData::InputButton::Right},
             Button{MouseMiddleId, 2, PointerEventData::InputButton::Middle}}) {
        bool created = false;
        PointerEventData& data = PointerData(button.id, created);
        data.Reset();
        data.delta = created ? Vector2::zero : position - data.position;
        data.position = position;
        data.button = button.button;
        data.scrollDelta = button.id == MouseLeftId ? input.MouseScrollDelta() : Vector2::zero;
        data.pointerCurrentRaycast = hit;
        ProcessPress(data, input.GetMouseButtonDown(button.index), input.GetMouseButtonUp(button.index), false);
        // Hover and scroll follow the left button's record alone; otherwise handlers would hear
        // the same movement once for each button.
        if (button.id == MouseLeftId) {
            ProcessMove(data);
        }
        ProcessDrag(data);
        if (button.id == MouseLeftId && data.scrollDelta.SqrMagnitude() > 0.0F) {
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.gameObject.Get(),
                [&](IScrollHandler& handler) { handler.OnScroll(data); });
        }
        // A handler switched the system off, so the remaining buttons are skipped and Update
        // releases the records.
        if (!IsActiveAndEnabled()) {
            return;
        }
    }
}

// Press and release may both be set in one frame; the press is handled first, so a quick tap still
// goes through down, up and click.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch)
{
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Done before the down handlers run, so a selection made by one of them is not cleared
        // again.
        DeselectIfSelectionChanged(currentOverGo);
        // What is pressed is first entered (a finger, or a mouse that moved and pressed at once).
        if (data.pointerEnter.Get() != currentOverGo) {
            HandlePointerExitAndEnter(data, currentOverGo);
        }
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo,
            [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
        // An object that handles clicks but not presses still has to be remembered as pressed, or
        // its click could not be matched on release.
        if (newPressed == nullptr) {
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        }
        const double now = GetWorld().GetTime().UnscaledTime();
        // The count is kept from press to press on the same object. Presses at 1.0, 1.2 and 1.6
        // count 1, 2 and then 1 again, since the last gap of 0.4 is too long.
        if (newPressed != nullptr && newPressed == data.lastPress.Get() && now - data.clickTime < 0.3) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = currentOverGo;
        data.lastPress = newPressed;
        // The drag target is fixed at the press, so the drag stays with it even when the pointer
        // later moves over something else.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (GameObject* drag = data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag,
                [&](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
        }
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
            [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the release to find the same handler that was pressed; sliding off the
        // object before letting go gives an up but no click.
        if (data.pointerPress.Alive() && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler,
                [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
        // The drop goes to what lies under the pointer and comes before the end of the drag, while
        // the dragged object can still be read from the data.
        if (data.dragging && data.pointerDrag.Alive()) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo,
                [&](IDropHandler& handler) { handler.OnDrop(data); });
        }
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // Checked again because a drop handler may have destroyed the dragged object.
        if (data.dragging && data.pointerDrag.Alive()) {
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
        }
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (touch) {
            // A lifted finger is over nothing.
            HandlePointerExitAndEnter(data, nullptr);
        } else if (currentOverGo != data.pointerEnter.Get()) {
            HandlePointerExitAndEnter(data, currentOverGo);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data)
{
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data)
{
    if (!data.IsPointerMoving() || !data.pointerDrag.Alive()) {
        return;
    }
    if (!data.dragging) {
        const float threshold = static_cast<float>(_dragThreshold);
        // Squares are compared to spare a square root: with a threshold of 10, a move of (6, 8)
        // gives 36 + 64 = 100 and starts the drag. The flag is set on each press, and a handler
        // may clear it to start dragging at the first movement.
        if (!data.useDragThreshold || (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (data.dragging) {
        // A press that turned into a drag of something else is no press any more.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
            [&](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter)
{
    // When the entered object is gone, its parent chain cannot be walked any more, so the recorded
    // list says who is still owed an exit.
    if (newEnter == nullptr || !data.pointerEnter.Alive()) {
        for (const Ref<GameObject>& hovered : data.hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(hovered.Get(),
                [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
        }
        data.hovered.clear();
        if (newEnter == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) {
        return;
    }
    // Objects above both the old and the new one stay entered. Moving from one child of a panel to
    // its sibling exits the first and enters the second, while the panel hears nothing.
    GameObject* commonRoot = CommonRoot(data.pointerEnter.Get(), newEnter);
    for (GameObject* exited = data.pointerEnter.Get(); exited != nullptr && exited != commonRoot;
         exited = exited->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(exited,
            [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
        std::erase_if(data.hovered,
            [exited](const Ref<GameObject>& ref) { return ref.Get() == exited || !ref.Alive(); });
    }
    data.pointerEnter = newEnter;
    for (GameObject* entered = newEnter; entered != nullptr && entered != commonRoot; entered = entered->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(entered,
            [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
        // An object listed twice would get two exits when the whole list is cleared.
        if (!Contains(data.hovered, entered)) {
            data.hovered.emplace_back(entered);
        }
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo)
{
    // The handler is looked up from the object hit, so pressing a part of the selected control
    // keeps the selection. Pressing anything else only clears it; selecting the new object is left
    // to the handlers.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != _selected.Get()) {
        SetSelectedGameObject(nullptr);
    }
}

} // namespace Engine
