/*
 * Drives PopupManager, its parent object and the popups through a small world: opening and
 * layering, animated closing, lookup by class or name, and loss of the parent. A typical test
 * builds a parent, asks the manager to open or close, steps frames and then compares what is
 * active, in which order, and which requests the popups recorded. With an animator, closing only
 * starts an animation, so frames must be stepped before a popup can be expected to be hidden.
 * Manager and parent are never handed to each other; they meet through the static state of
 * PopupManagerProvider.
 */
#include "PopupFixture.h"

#include "popups/PopupManagerProvider.h"
#include "popups/TemplatePopupBehaviour.h"

#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace PopupTests {
namespace {

using Corvane::PopupController::PopupArgs;
using Corvane::PopupController::PopupBehaviour;
using Corvane::PopupController::PopupManager;
using Corvane::PopupController::PopupManagerProvider;
using Corvane::PopupController::PopupParentBehaviour;
using Names = std::vector<std::string>;

// A popup without a CanvasGroup counts as not interactable.
bool Interactable(const PopupBehaviour& popup)
{
    const auto* group = popup.GetGameObject().GetComponent<Engine::CanvasGroup>();
    return group != nullptr && group->Interactable();
}

// Null becomes "none", so a failed comparison prints a readable name instead of dereferencing a
// null popup.
std::string Name(const PopupBehaviour* popup) { return popup != nullptr ? popup->GetGameObject().Name() : "none"; }

TEST_F(PopupFixture, OpeningPutsAPopupOnTopUnlessItIsAlreadyOpen)
{
    auto& parent = BuildParent();
    auto& a = popups.Open<PopupA>();
    // No frame has been stepped: Open itself puts the animator into its open state and enables
    // input.
    EXPECT_EQ(a.MainAnimator->GetCurrentAnimatorStateInfo(0).name, "PopupOpen");
    EXPECT_TRUE(Interactable(a));
    popups.Open<PopupB>();
    // Opening an open popup still reaches its OnOpenPopup, which is why two requests are counted
    // below, but its place in the layering is left alone.
    EXPECT_EQ(&popups.Open<PopupA>(), &a) << "the same instance";
    EXPECT_EQ(ShownInOrder(parent), (Names{"PopupA", "PopupB"})) << "A was open already, so it stays below";
    EXPECT_EQ(Name(popups.GetActualInstance()), "PopupB");
    EXPECT_EQ(a.OpenRequests, 2);
}

TEST_F(PopupFixture, ClosingPlaysTheAnimationAndHidesOnItsEnd)
{
    BuildParent();
    auto& a = popups.Open<PopupA>();
    auto& b = popups.Open<PopupB>();
    Frames(3);
    // Input is blocked as soon as Close returns, while the object stays active and remains the
    // actual instance until the animation ends.
    EXPECT_EQ(&popups.Close<PopupB>(), &b);
    EXPECT_TRUE(b.IsClosing());
    EXPECT_TRUE(b.IsPlayingClose());
    EXPECT_FALSE(Interactable(b));
    EXPECT_TRUE(popups.IsVisible<PopupB>()) << "visible while the close plays";
    EXPECT_EQ(Name(popups.GetActualInstance()), "PopupB");
    // Four frames are 4 * 0.05 = 0.2 s of world time, enough for the close to finish.
    Frames(4);
    EXPECT_FALSE(b.GetGameObject().ActiveSelf()) << "hidden once the animator reached Close";
    // The flag outlasts the animation, so it cannot tell a running close from a finished one; the
    // object's activity can.
    EXPECT_TRUE(b.IsClosing()) << "until the next open";
    EXPECT_EQ(Name(popups.GetActualInstance()), "PopupA");
    EXPECT_TRUE(a.GetGameObject().ActiveSelf());
    // The request is still delivered to OnClosePopup, so the count rises to 2 although the popup
    // stays hidden.
    popups.Close<PopupB>();
    EXPECT_EQ(b.CloseRequests, 2);
    EXPECT_FALSE(b.GetGameObject().ActiveSelf()) << "closing a hidden popup does nothing";
}

TEST_F(PopupFixture, ReopeningAClosingPopupCancelsTheClose)
{
    auto& parent = BuildParent();
    auto& a = popups.Open<PopupA>();
    popups.Open<PopupB>();
    // PopupA is closed while it lies below PopupB. A popup that is merely open keeps its place
    // when opened again, but one that is closing moves to the top.
    popups.Close<PopupA>();
    Frames(1);
    popups.Open<PopupA>();
    EXPECT_FALSE(a.IsClosing());
    EXPECT_EQ(a.MainAnimator->GetCurrentAnimatorStateInfo(0).name, "PopupOpen");
    EXPECT_TRUE(Interactable(a));
    // Ten frames are 0.5 s, longer than a close takes, so a close that had not really been
    // cancelled would have hidden PopupA by now.
    Frames(10);
    EXPECT_EQ(ShownInOrder(parent), (Names{"PopupB", "PopupA"})) << "moved to the top and still shown";
}

TEST_F(PopupFixture, CloseUntilClosesFromTheTopDown)
{
    struct Case {
        const char* name;
        std::function<void(PopupManager&)> closeUntil;
        Names shownAfter;
    };
    // The popups are opened as A, B, C, so C is on top. CloseUntil<PopupA> closes C and B and
    // stops at A, which stays open. With PopupC it stops at once. NeverAdded matches nothing on
    // the way down, so everything closes; unlike Get, this call does not throw for an unknown
    // class.
    const std::vector<Case> cases = {
        {"down to a popup below two others", [](PopupManager& m) { m.CloseUntil<PopupA>(); }, {"PopupA"}},
        {"down to the topmost closes nothing", [](PopupManager& m) { m.CloseUntil<PopupC>(); },
            {"PopupA", "PopupB", "PopupC"}},
        {"a class that is not visible closes every popup", [](PopupManager& m) { m.CloseUntil<NeverAdded>(); }, {}},
    };
    for (const Case& c : cases) {
        // Each case gets a parent of its own; the manager follows the newest.
        auto& parent = BuildParent();
        popups.Open<PopupA>();
        popups.Open<PopupB>();
        popups.Open<PopupC>();
        c.closeUntil(popups);
        // The closing popups are still active until their animation ends, and ShownInOrder lists
        // whatever is active.
        Frames(6);
        EXPECT_EQ(ShownInOrder(parent), c.shownAfter) << c.name;
    }
}

TEST_F(PopupFixture, CloseAllAndCloseActual)
{
    BuildParent();
    // With a parent present but nothing open, CloseActual reports false; without a parent it
    // throws.
    EXPECT_FALSE(popups.CloseActual()) << "nothing visible";
    EXPECT_FALSE(popups.IsAnyVisibleInstance());
    popups.Open<PopupC>();
    popups.Open<PopupA>();
    popups.Open<PopupB>();
    std::vector<std::string> visible;
    for (const PopupBehaviour* popup : popups.GetVisibleInstances()) {
        visible.push_back(Name(popup));
    }
    // PopupA was placed in the scene and leads the list. PopupC and PopupB are appended when their
    // first Open makes them, which gives A, C, B, whereas the layering from bottom to top is C, A,
    // B.
    EXPECT_EQ(visible, (Names{"PopupA", "PopupC", "PopupB"})) << "in the parent's list order, not layering";
    // CloseActual goes by layering, so it picks PopupB, the last one opened, and leaves PopupA
    // alone.
    EXPECT_TRUE(popups.CloseActual());
    EXPECT_TRUE(popups.Get<PopupB>().IsClosing());
    EXPECT_FALSE(popups.Get<PopupA>().IsClosing());
    popups.CloseAll();
    EXPECT_TRUE(popups.Get<PopupA>().IsClosing());
    EXPECT_TRUE(popups.Get<PopupC>().IsClosing());
    Frames(6);
    EXPECT_FALSE(popups.IsAnyVisibleInstance());
    EXPECT_EQ(popups.GetActualInstance(), nullptr);
}

TEST_F(PopupFixture, TemplatesMakeOneHiddenInstanceOnFirstLookup)
{
    auto& parent = BuildParent();
    // Even asking whether PopupB is visible makes its instance: the list then holds the scene's
    // PopupA and the new, still inactive PopupB. The later Get calls must find that one and add no
    // other.
    EXPECT_FALSE(popups.IsVisible<PopupB>());
    ASSERT_EQ(parent.PopupControllers.size(), 2U);
    auto& b = popups.Get<PopupB>();
    EXPECT_EQ(parent.PopupControllers.back().Get(), &b);
    EXPECT_EQ(&b.GetTransform().Parent()->GetGameObject(), &parent.GetGameObject());
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());
    EXPECT_EQ(b.GetGameObject().Name(), "PopupB");
    // These are the values the fixture gave the template. They must survive the move under the
    // parent.
    const auto& rect = dynamic_cast<const Engine::RectTransform&>(b.GetTransform());
    EXPECT_EQ(rect.AnchoredPosition3D(), Engine::Vector3(12, 34, 5));
    EXPECT_EQ(rect.SizeDelta(), Engine::Vector2(300, 200));
    EXPECT_EQ(rect.LocalScale(), Engine::Vector3(2, 2, 1));
    EXPECT_EQ(&popups.Get<PopupB>(), &b);
    EXPECT_EQ(parent.PopupControllers.size(), 2U);
}

TEST_F(PopupFixture, PopupsAreFoundByTheirExactClass)
{
    auto& parent = BuildParent();
    Engine::GameObject& derivedObject = parent.GetGameObject().CreateChild("Derived");
    derivedObject.SetActive(false);
    auto& derived = derivedObject.AddComponent<PopupADerived>();
    // The derived popup goes to the front of the list, so a lookup that also accepted subclasses
    // would meet it before the real PopupA.
    parent.PopupControllers.insert(parent.PopupControllers.begin(), derived);
    EXPECT_EQ(Name(&popups.Get<PopupA>()), "PopupA");
    EXPECT_EQ(&popups.Get<PopupADerived>(), &derived);
    try {
        (void)popups.Get<NeverAdded>();
        // An unknown class raises invalid_argument, while a missing parent raises runtime_error,
        // so callers can tell the two apart.
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
            "No Popup class of PopupTests::NeverAdded has ever been added to the scene or prefabs");
    }
}

TEST_F(PopupFixture, OpenByNamePassesTheArgumentsOnAsByClass)
{
    BuildParent();
    // The text is wrapped in std::string because a bare literal would be stored as const char*,
    // and the any_cast to std::string below would throw.
    const PopupArgs args = {std::string("shop"), 3};
    struct Case {
        const char* name;
        std::function<PopupBehaviour&(PopupManager&)> open;
    };
    // The lambdas spell out their reference return type, since a deduced one would drop the
    // reference and try to return a copy of the popup.
    const std::vector<Case> cases = {
        {"by class", [&](PopupManager& m) -> PopupBehaviour& { return m.Open(typeid(PopupTests::PopupB), args); }},
        {"by name with ::", [&](PopupManager& m) -> PopupBehaviour& { return m.Open("PopupTests::PopupB", args); }},
        {"by name with .", [&](PopupManager& m) -> PopupBehaviour& { return m.Open("PopupTests.PopupB", args); }},
    };
    for (const Case& c : cases) {
        auto& b = dynamic_cast<PopupB&>(c.open(popups));
        ASSERT_EQ(b.ReceivedArgs.size(), 2U) << c.name;
        EXPECT_EQ(std::any_cast<std::string>(b.ReceivedArgs[0]), "shop") << c.name;
        EXPECT_EQ(std::any_cast<int>(b.ReceivedArgs[1]), 3) << c.name;
        EXPECT_TRUE(popups.IsVisible<PopupB>()) << c.name;
    }
    EXPECT_EQ(Name(&popups.Get("PopupA")), "PopupA") << "a class in the global namespace";
    try {
        (void)popups.Open("PopupTests.Missing", args);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        // The name matched no class, so nothing stands between "of" and "has", and the two spaces
        // belong to the expected text.
        EXPECT_STREQ(error.what(), "No Popup class of  has ever been added to the scene or prefabs");
    }
}

TEST_F(PopupFixture, EveryOperationNeedsALiveParent)
{
    // Queries are in the list as well: without a parent, IsVisible and IsAnyVisibleInstance throw
    // instead of answering false.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Get", [this] { (void)popups.Get<PopupA>(); }},
        {"Open by name", [this] { popups.Open("PopupA"); }},
        {"Close", [this] { popups.Close<PopupA>(); }},
        {"CloseUntil", [this] { popups.CloseUntil<PopupA>(); }},
        {"CloseAll", [this] { popups.CloseAll(); }},
        {"CloseActual", [this] { (void)popups.CloseActual(); }},
        {"GetActualInstance", [this] { (void)popups.GetActualInstance(); }},
        {"IsAnyVisibleInstance", [this] { (void)popups.IsAnyVisibleInstance(); }},
        {"IsVisible", [this] { (void)popups.IsVisible<PopupA>(); }},
    };
    const auto expectMissingParent = [&](const char* when) {
        for (const auto& [name, operation] : operations) {
            try {
                operation();
                // ADD_FAILURE lets the loop go on to the remaining operations, where FAIL would
                // leave the lambda at the first one.
                ADD_FAILURE() << name << " " << when << ": expected an error";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "There is no active PopupParentBehaviour in the scene")
                    << name << " " << when;
            }
        }
    };
    expectMissingParent("before a parent registered");
    auto& parent = BuildParent();
    EXPECT_NO_THROW(popups.Open<PopupA>());
    // The manager must not go on using a destroyed parent: after this frame each operation has to
    // fail just as it did before any parent existed.
    world.Destroy(parent.GetGameObject());
    Frames(1);
    expectMissingParent("after the parent was destroyed");
}

TEST_F(PopupFixture, CloseButtonsRunTheMostDerivedClose)
{
    Engine::GameObject& root = world.CreateGameObject("Popups");
    // The root stays inactive while it is built, so the popup wakes only after its close buttons
    // are assigned. If it woke earlier, it would not see them.
    root.SetActive(false);
    root.AddComponent<Engine::RectTransform>();
    auto& parent = root.AddComponent<PopupParentBehaviour>();
    Engine::GameObject& object = root.CreateChild("PopupA");
    object.SetActive(false);
    AddPopupParts(object);
    auto& button = object.CreateChild("Close").AddComponent<Engine::Button>();
    int earlier = 0;
    button.OnClick().AddListener([&earlier] { ++earlier; });
    auto& a = object.AddComponent<PopupA>();
    // The null entry shows that an unassigned slot in the list is tolerated.
    a.CloseButtons = {nullptr, button};
    root.SetActive(true);

    popups.Open<PopupA>();
    button.Press();
    // The button's listener calls OnClosePopup virtually, so the count kept by PopupA's override
    // goes up.
    EXPECT_EQ(a.CloseRequests, 1) << "the popup's own override ran";
    EXPECT_TRUE(a.IsClosing());
    EXPECT_EQ(earlier, 0) << "run-time listeners added before the popup woke are gone";
    EXPECT_EQ(button.OnClick().ListenerCount(), 1U);
    EXPECT_EQ(parent.PopupControllers.size(), 1U);
}

TEST_F(PopupFixture, ACloseButtonOutsideThePopupOutlivesItSafely)
{
    auto& parent = BuildParent();
    // The button belongs to an object of its own, so it is still there after the popup is
    // destroyed.
    auto& button = world.CreateGameObject("Back").AddComponent<Engine::Button>();
    auto& a = popups.Get<PopupA>();
    popups.Open<PopupA>();
    a.HandleCloseButton(&button);
    world.Destroy(a.GetGameObject());
    Frames(1);
    // The button may still carry the listener that HandleCloseButton added, so pressing it must
    // cope with a popup that no longer exists.
    EXPECT_NO_THROW(button.Press());
    // The parent keeps the entry of a destroyed popup and its handle reads as null, so code that
    // walks PopupControllers has to expect empty entries.
    EXPECT_TRUE(parent.PopupControllers.front().Get() == nullptr);
}

TEST_F(PopupFixture, APopupWithoutAnimatorOnlyChangesActivityAndInteractivity)
{
    Engine::GameObject& root = world.CreateGameObject("Popups");
    root.SetActive(false);
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<PopupParentBehaviour>();
    Engine::GameObject& object = root.CreateChild("Plain");
    object.SetActive(false);
    object.AddComponent<Engine::RectTransform>();
    auto& plain = object.AddComponent<Corvane::PopupController::TemplatePopupBehaviour>();
    root.SetActive(true);

    popups.Open<Corvane::PopupController::TemplatePopupBehaviour>();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(Interactable(plain));
    EXPECT_FALSE(plain.IsPlayingAnim("PopupOpen"));
    popups.Close<Corvane::PopupController::TemplatePopupBehaviour>();
    // Hiding is triggered by the animator reaching its Close state. With no animator that never
    // happens, so even after 20 frames, or 1 s, the object is active and only its input is
    // blocked.
    Frames(20);
    EXPECT_TRUE(object.ActiveSelf()) << "nothing hides it";
    EXPECT_FALSE(Interactable(plain));
    // Both Open and Close need the group, and a second one on the same object would mean it had
    // been added again.
    EXPECT_EQ(object.GetComponents<Engine::CanvasGroup>().size(), 1U) << "the group is made once and kept";
}

TEST_F(PopupFixture, ATemplateWithoutRectTransformIsStillMadeButKeepsItsOwnLayout)
{
    Engine::GameObject& root = world.CreateGameObject("Popups");
    root.SetActive(false);
    root.AddComponent<Engine::RectTransform>();
    auto& parent = root.AddComponent<PopupParentBehaviour>();
    Engine::GameObject& templ = world.CreateTemplate("Loose");
    // A scale is set on a plain Transform, which leaves the template without the RectTransform the
    // fixture's templates have.
    templ.GetTransform().SetLocalScale({3, 3, 3});
    parent.SetPopupTemplates({&templ.AddComponent<PopupB>()});
    root.SetActive(true);

    Engine::LogCapture capture;
    auto& b = popups.Get<PopupB>();
    EXPECT_TRUE(capture.Contains("The popup template has no RectTransform: Loose"));
    // The instance keeps the "(Clone)" suffix, whereas one made from a template with a
    // RectTransform carries the template's plain name.
    EXPECT_EQ(b.GetGameObject().Name(), "Loose(Clone)");
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());
    EXPECT_EQ(parent.PopupControllers.size(), 1U);
}

TEST(PopupParentBehaviour, AParentWithNothingToShowSaysSoAndStillRegisters)
{
    Engine::World world;
    PopupManager popups;
    // The capture has to exist before the parent does, because the parent is created active and
    // logs as it wakes.
    Engine::LogCapture capture;
    auto& parent = world.CreateGameObject("Popups").AddComponent<PopupParentBehaviour>();
    // The line break and the run of spaces are part of the message and are compared exactly.
    EXPECT_EQ(capture.Messages(Engine::LogType::Error),
        std::vector<std::string>{"The PopupParentController object does not have pupup controller childs\n"
                                 "                nor prefabs assigned in the inspector"});
    EXPECT_EQ(popups.GetPopupParentBehaviour(), &parent);
}

TEST(PopupManagerProvider, LinksManagerAndParentWhicheverComesFirst)
{
    Engine::World world;
    const Engine::LogCapture quiet; // parents without popups say so
    // No PopupManager has been declared in this test yet, so the parent itself has to bring one
    // about.
    auto& first = world.CreateGameObject("First").AddComponent<PopupParentBehaviour>();
    ASSERT_NE(PopupManagerProvider::ActiveManager(), nullptr) << "a parent without a manager gets one";
    EXPECT_EQ(PopupManagerProvider::ActiveManager()->GetPopupParentBehaviour(), &first);
    EXPECT_EQ(PopupManagerProvider::ActiveBehaviour(), &first);
    {
        // Constructing a manager is enough to make it the active one, and it picks up the parent
        // that is already registered.
        PopupManager context;
        EXPECT_EQ(PopupManagerProvider::ActiveManager(), &context) << "the context's manager takes over";
        EXPECT_EQ(context.GetPopupParentBehaviour(), &first);
        auto& second = world.CreateGameObject("Second").AddComponent<PopupParentBehaviour>();
        EXPECT_EQ(context.GetPopupParentBehaviour(), &second) << "a later parent replaces the first";
        // Destroying the second parent does not bring back the first, although that one still
        // exists: both the provider and the manager end up with none.
        world.Destroy(second.GetGameObject());
        world.Step(0.02F);
        EXPECT_EQ(PopupManagerProvider::ActiveBehaviour(), nullptr);
        EXPECT_EQ(context.GetPopupParentBehaviour(), nullptr);
    }
    // The manager made for the first parent is not restored either once the one that replaced it
    // is gone.
    EXPECT_EQ(PopupManagerProvider::ActiveManager(), nullptr) << "a manager that goes leaves the provider";
}

} // namespace
} // namespace PopupTests
