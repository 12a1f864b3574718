/*
 * Sends simulated mouse and finger input through the event system and checks which widgets hear
 * which events, and in what order. Recording widgets append a line to a shared log when an event
 * reaches them, so most tests inject input, run frames and compare the log, or just its clicks,
 * with the expected lines. Tests that press more than once empty the log where earlier lines would
 * get in the way. Others feed in raw SDL events, let a handler throw, ask about a point between
 * frames, or switch the event system off in the middle of a click.
 */
#include "UiFixture.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <SDL.h>

#include <utility>

namespace Engine::Testing {
namespace {

// Writes down the press and hover events it hears, with its object's name, into a shared log.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // The log is borrowed, not copied, so it must outlive the component.
    explicit Recorder(std::vector<std::string>& log) : _log(&log) {}
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData& data) override
    {
        // The sign of the pointer id tells the two kinds apart, so a test can see which device a
        // click was credited to.
        Write("click" + std::string(data.pointerId >= 0 ? " finger" : " mouse"));
    }
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }

protected:
    // The name is looked up when the event arrives. Widgets that share a name cannot be told apart
    // in the log.
    void Write(const std::string& what) { _log->push_back(GetGameObject().Name() + " " + what); }

private:
    std::vector<std::string>* _log;
};

// Hears drags too, like a list.
class DragRecorder final : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using Recorder::Recorder;
    // Implementing the drag interfaces is what makes an object a target for drags. A plain
    // Recorder inside it hears the press but leaves the drag to this one.
    void OnBeginDrag(PointerEventData&) override { Write("begin-drag"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end-drag"); }
};

class PointerEventsTest : public UiFixture {
protected:
    // A graphic that records what reaches it.
    RectTransform& Widget(Transform& parent, const std::string& name, float x, float y, float w, float h,
        bool draggable = false)
    {
        RectTransform& rect = Box(parent, name, x, y, w, h);
        // The Graphic is what a pointer can hit; with the recorder alone the object would hear
        // only events that reach it from a child.
        rect.GetGameObject().AddComponent<Graphic>();
        if (draggable) {
            rect.GetGameObject().AddComponent<DragRecorder>(log);
        } else {
            rect.GetGameObject().AddComponent<Recorder>(log);
        }
        return rect;
    }
    RectTransform& Widget(const std::string& name, float x, float y, float w, float h)
    {
        // Parented to the canvas as its last child, so a widget made later lies on top of those
        // made earlier.
        return Widget(canvas->GetTransform(), name, x, y, w, h);
    }
    // Matches the word anywhere in the line, so no widget may have "click" in its name. Hover and
    // press lines drop out, which lets a test ignore what else the pointer did on its way.
    [[nodiscard]] std::vector<std::string> Clicks() const
    {
        std::vector<std::string> clicks;
        for (const std::string& line : log) {
            if (line.find("click") != std::string::npos) {
                clicks.push_back(line);
            }
        }
        return clicks;
    }
};

// Back covers 100 to 300 and Front 150 to 350 in both directions, so the press at {200, 200} lies
// within both, and only the sibling order or the change made to Front decides who gets it.
TEST_F(PointerEventsTest, TheTopmostWidgetTakesThePointer)
{
    struct Case {
        const char* what;
        std::function<void(PointerEventsTest&)> setUp;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"later sibling on top", [](PointerEventsTest&) {}, "Front click mouse"},
        {"moved to the front",
            [](PointerEventsTest& t) {
                t.canvas->GetGameObject().FindChild("Back")->GetTransform().SetAsLastSibling();
            },
            "Back click mouse"},
        {"no raycast target lets it through",
            [](PointerEventsTest& t) {
                t.canvas->GetGameObject().FindChild("Front")->GetComponent<Graphic>()->SetRaycastTarget(false);
            },
            "Back click mouse"},
        {"a canvas group that does not block lets it through",
            [](PointerEventsTest& t) {
                t.canvas->GetGameObject().FindChild("Front")->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
            },
            "Back click mouse"},
        {"a hidden widget is not hit",
            [](PointerEventsTest& t) { t.canvas->GetGameObject().FindChild("Front")->SetActive(false); },
            "Back click mouse"},
        {"a disabled graphic is not hit",
            [](PointerEventsTest& t) {
                t.canvas->GetGameObject().FindChild("Front")->GetComponent<Graphic>()->SetEnabled(false);
            },
            "Back click mouse"},
    };
    for (const Case& c : cases) {
        for (GameObject* root : world.GetActiveScene().GetRootGameObjects()) {
            if (root->Name() == "Canvas") {
                for (std::size_t i = 0; i < root->ChildCount(); ++i) {
                    // Walking the children by index while destroying them works because Destroy is
                    // deferred; removal on the spot would shift the indices and skip every second
                    // child.
                    world.Destroy(root->Child(i));
                }
            }
        }
        // Completes the destruction before new widgets are made, or FindChild could return the
        // previous case's Back or Front.
        Frame();
        Widget("Back", 100, 100, 200, 200);
        Widget("Front", 150, 150, 200, 200);
        c.setUp(*this);
        log.clear();
        Click({200, 200});
        EXPECT_EQ(Clicks(), std::vector<std::string>{c.expected}) << c.what;
    }
}

// The press lands on the label, which spans 110 to 210 by 110 to 140, finds no handler there and
// goes up to the panel. The click is sent after the up, and no exit follows because the mouse
// stays where it is.
TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerUpTheParents)
{
    RectTransform& panel = Widget("Panel", 100, 100, 300, 300);
    // A label with no handler of its own inside the panel.
    Box(panel, "Label", 10, 10, 100, 30).GetGameObject().AddComponent<Graphic>();
    Click({150, 120});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "Panel down", "Panel up", "Panel click mouse"}));
}

TEST_F(PointerEventsTest, AHigherSortingOrderCanvasIsOnTopWhateverItsPlace)
{
    GameObject& overlayObject = world.CreateGameObject("Overlay");
    overlayObject.AddComponent<RectTransform>();
    auto& overlay = overlayObject.AddComponent<Canvas>();
    Widget(overlay.GetTransform(), "OverlayWidget", 0, 0, 400, 400);
    Widget("MainWidget", 0, 0, 400, 400);
    // The main canvas keeps its default order, which lies between -1 and 5, so the two clicks
    // reach different canvases although neither moves in the hierarchy.
    overlay.SetSortingOrder(-1);
    Click({50, 50});
    overlay.SetSortingOrder(5);
    Click({50, 50});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"MainWidget click mouse", "OverlayWidget click mouse"}));
}

TEST_F(PointerEventsTest, CanvasGroupsGateButtons)
{
    RectTransform& panel = Box("Panel", 0, 0, 400, 400);
    auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    RectTransform& buttonRect = Box(panel, "Button", 50, 50, 100, 40);
    buttonRect.GetGameObject().AddComponent<Image>();
    auto& button = buttonRect.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&clicks] { ++clicks; });
    // Made the first sibling so that it lies beneath the button. It is the only recorder in this
    // test, so a line from Clicks() means the press went through the button, whose own clicks are
    // counted separately.
    Widget("Behind", 0, 0, 400, 400).SetAsFirstSibling();

    struct Case {
        const char* what;
        bool interactable;
        bool blocks;
        bool ignoreParents;
        bool buttonInteractable;
        int expectedClicks;
        bool behindClicked;
    };
    const std::vector<Case> cases = {
        {"all allowed", true, true, false, true, 1, false},
        {"group not interactable: the button blocks but does nothing", false, true, false, true, 0, false},
        {"group lets the pointer through to what lies behind", true, false, false, true, 0, true},
        {"the button itself switched off", true, true, false, false, 0, false},
    };
    for (const Case& c : cases) {
        group.SetInteractable(c.interactable);
        group.SetBlocksRaycasts(c.blocks);
        button.SetInteractable(c.buttonInteractable);
        clicks = 0;
        log.clear();
        Click({60, 60});
        EXPECT_EQ(clicks, c.expectedClicks) << c.what;
        EXPECT_EQ(!Clicks().empty(), c.behindClicked) << c.what;
        // Blocking plays no part here: in the third case the button still reports itself
        // interactable although the pointer passes through it.
        EXPECT_EQ(button.IsInteractable(), c.interactable && c.buttonInteractable) << c.what;
    }
    // An inner group that ignores the groups above decides alone.
    group.SetInteractable(false);
    // The outer group now forbids interaction, so the single click expected at the end can only
    // come from the inner group shutting it out.
    group.SetBlocksRaycasts(true);
    button.SetInteractable(true);
    auto& inner = buttonRect.GetGameObject().AddComponent<CanvasGroup>();
    inner.SetIgnoreParentGroups(true);
    clicks = 0;
    Click({60, 60});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, APressThatTurnsIntoADragIsNoClick)
{
    // Only the list hears drags. The item is the nearest handler for the press and the list for
    // the drag; when the drag begins, the item's press is ended with an up and no click.
    RectTransform& list = Widget(canvas->GetTransform(), "List", 0, 0, 400, 400, true);
    Widget(list, "Item", 0, 0, 400, 50);
    // A short wobble under the threshold is still a click.
    FingerDrag({100, 20}, {106, 20}, 2);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Item click finger"});
    log.clear();
    // Four steps of 10 take the finger to y = 30, 40, 50 and 60. The first brings the list's
    // begin, the item's up and the first drag; the third brings the item's exit before its drag.
    // Lifting the finger ends the drag and also takes it off the list, hence the last exit.
    FingerDrag({100, 20}, {100, 60}, 4);
    // The finger leaves the item (50 pixels high) on the third step.
    const std::vector<std::string> expected = {"Item enter", "List enter", "Item down", "List begin-drag", "Item up",
        "List drag", "List drag", "Item exit", "List drag", "List drag", "List end-drag", "List exit"};
    EXPECT_EQ(log, expected) << "the list drags from the first move of 10 pixels; the item only hears its press end";
}

TEST_F(PointerEventsTest, TheDragThresholdIsInPixels)
{
    Widget(canvas->GetTransform(), "List", 0, 0, 400, 400, true);
    EventSystem::Current(world)->SetPixelDragThreshold(30);
    // Covers 25 of the 30 pixels and, with the last argument false, leaves the finger down so that
    // the same press can go on.
    FingerDrag({100, 100}, {100, 125}, 1, false);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "List begin-drag") == log.end());
    // Now 31 pixels from where the press began but only 6 from the last position, so the drag
    // starts only if the distance is measured from the press point.
    input.InjectFingerMove(1, {100, 131});
    Frame();
    EXPECT_FALSE(std::find(log.begin(), log.end(), "List begin-drag") == log.end());
}

TEST_F(PointerEventsTest, ATapCountsOnceThoughSdlAlsoReportsItAsAMouse)
{
    Widget("Button", 0, 0, 400, 400);
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 3;
    down.tfinger.fingerId = 11;
    // SDL gives finger positions as fractions of the window, with y downward. On 800 × 600, 0.1
    // and 0.9 come to the 80 and 540 of the mouse event below, which is 60 above the bottom and so
    // inside the button.
    down.tfinger.x = 0.1F;
    down.tfinger.y = 0.9F;
    SDL_Event mouseDown{};
    mouseDown.type = SDL_MOUSEBUTTONDOWN;
    mouseDown.button.button = SDL_BUTTON_LEFT;
    // SDL marks a mouse event it made from a touch with this id, which is what tells the duplicate
    // from a real mouse press.
    mouseDown.button.which = SDL_TOUCH_MOUSEID;
    mouseDown.button.x = 80;
    mouseDown.button.y = 540;
    // Copied so that the release carries the same touch and finger ids as the press.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    SDL_Event mouseUp = mouseDown;
    mouseUp.type = SDL_MOUSEBUTTONUP;
    input.HandleSdlEvent(down);
    input.HandleSdlEvent(mouseDown);
    // Keeps press and release in separate frames, as a real tap would.
    Frame();
    input.HandleSdlEvent(up);
    input.HandleSdlEvent(mouseUp);
    // Runs on for a few frames, so that a second click arriving late would still be caught.
    Frames(3);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Button click finger"});
}

TEST_F(PointerEventsTest, TheMouseActingAsAFingerClicksOnce)
{
    input.SetMouseActsAsFinger(true);
    Widget("Button", 0, 0, 400, 400);
    Click({30, 30});
    Frames(2);
    // One line proves two things: the press was credited to a finger, and no mouse click came
    // beside it.
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Button click finger"});
}

TEST_F(PointerEventsTest, HoverEntersAndExitsAlongTheParents)
{
    RectTransform& panel = Widget("Panel", 0, 0, 400, 400);
    Widget(panel, "Child", 0, 0, 100, 100);
    Widget("Other", 500, 0, 100, 100);
    // The points lie on the child, on the panel alone, on the other widget and on nothing. Going
    // from child to panel logs only the child's exit, since the pointer never left the panel; the
    // next move brings the panel's exit before the other's enter.
    for (const Vector2& point : {Vector2(50, 50), Vector2(200, 200), Vector2(550, 50), Vector2(700, 500)}) {
        input.InjectMouseMove(point);
        Frame();
    }
    EXPECT_EQ(log,
        (std::vector<std::string>{"Child enter", "Panel enter", "Child exit", "Panel exit", "Other enter",
            "Other exit"}));
}

TEST_F(PointerEventsTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun)
{
    // Shares its object with a recorder, so one click has two handlers to call.
    class Throwing final : public Behaviour, public IPointerClickHandler {
    public:
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("faulty widget"); }
    };
    // Created before the click, so that the error logged during it is captured.
    LogCapture capture;
    RectTransform& widget = Widget("Widget", 0, 0, 100, 100);
    widget.GetGameObject().AddComponent<Throwing>();
    Click({10, 10});
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Widget click mouse"});
    EXPECT_TRUE(capture.Contains("faulty widget"));
    Click({10, 10});
    EXPECT_EQ(Clicks().size(), 2U) << "the pointer was not left half-pressed";
}

// A click that closes the interface may switch the event system off from inside its own dispatch: the
// pointer it was handling lets go once, nothing more is sent while it is off, and once on again it
// answers the next press.
// What a play-field control asks of a press: whether it lands on interface, answered from what is in view
// now, before this frame's pass of the event system (which may come after the control's).
TEST_F(PointerEventsTest, APointIsOverInterfaceWhereAPressWouldHitAGraphic)
{
    EventSystem& system = *EventSystem::Current(world);
    // The pointer is recorded over nothing, as no widget exists yet. The panel then appears under
    // it with no further frame, so the two questions below differ: one looks at the point afresh,
    // the other reads the record of the last pass.
    input.InjectMouseMove({150, 150});
    Frame();
    GameObject& shown = Widget("Panel", 100, 100, 200, 200).GetGameObject();
    EXPECT_TRUE(system.IsPointOverGameObject({150, 150})) << "a panel shown this frame";
    EXPECT_FALSE(system.IsPointerOverGameObject()) << "which the pointer's record has not caught up with";
    // Removed at once, since no frame follows to carry out a deferred destruction and the panel
    // would still lie under the points tested below.
    world.DestroyImmediate(shown);

    struct Case {
        const char* what;
        std::function<void(GameObject&)> setUp;
        Vector2 at;
        bool over;
    };
    // The panel's right edge is at 300, so 299 and 301 fall on either side of it.
    const std::vector<Case> cases = {
        {"inside", [](GameObject&) {}, {299, 299}, true},
        {"beside it", [](GameObject&) {}, {301, 150}, false},
        {"no raycast target", [](GameObject& o) { o.GetComponent<Graphic>()->SetRaycastTarget(false); }, {150, 150},
            false},
        {"a canvas group that lets the pointer through",
            [](GameObject& o) { o.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, {150, 150}, false},
        {"a group that blocks but takes no input still covers what lies behind",
            [](GameObject& o) { o.AddComponent<CanvasGroup>().SetInteractable(false); }, {150, 150}, true},
        {"hidden", [](GameObject& o) { o.SetActive(false); }, {150, 150}, false},
    };
    for (const Case& c : cases) {
        GameObject& object = Widget("Panel", 100, 100, 200, 200).GetGameObject();
        c.setUp(object);
        // No frame runs anywhere in this loop, so the answer has to reflect the flags and groups
        // set just above.
        EXPECT_EQ(system.IsPointOverGameObject(c.at), c.over) << c.what;
        world.DestroyImmediate(object);
    }
}

TEST_F(PointerEventsTest, AClickHandlerCanSwitchTheEventSystemOff)
{
    class SwitchesOffOnce final : public Behaviour, public IPointerClickHandler {
    public:
        void OnPointerClick(PointerEventData&) override
        {
            // Disarms itself as it fires, so the press made after the system is back on does not
            // switch it off again.
            if (std::exchange(_armed, false)) {
                EventSystem::Current(GetWorld())->SetEnabled(false);
            }
        }

    private:
        bool _armed = true;
    };
    for (const bool finger : {false, true}) {
        const std::string how = finger ? "finger" : "mouse";
        log.clear();
        EventSystem& system = *EventSystem::Current(world);
        RectTransform& button = Widget("Button", 0, 0, 100, 100);
        button.GetGameObject().AddComponent<SwitchesOffOnce>();
        // With the same start and end and no steps in between, the finger drag is a plain tap.
        const auto press = [&] { finger ? FingerDrag({10, 10}, {10, 10}, 0) : Click({10, 10}); };
        press();
        Frames(2);
        // For the mouse, the exit comes from switching the system off, since an ordinary click
        // leaves the pointer hovering. It is logged once, and the extra frames add nothing.
        EXPECT_EQ(log,
            (std::vector<std::string>{"Button enter", "Button down", "Button up", "Button click " + how,
                "Button exit"}))
            << how;
        EXPECT_FALSE(system.IsActiveAndEnabled()) << how;

        // Only clicks are compared after this, so the hover lines of the second press do not
        // matter.
        system.SetEnabled(true);
        log.clear();
        press();
        EXPECT_EQ(Clicks(), std::vector<std::string>{"Button click " + how});
        // Takes the mouse off the button before it is destroyed. Left at {10, 10}, it would hover
        // over the next round's button and add an enter of its own to the finger's log.
        input.InjectMouseMove({700, 500});
        Frame();
        world.DestroyImmediate(button.GetGameObject());
    }
}

} // namespace
} // namespace Engine::Testing
