/*
 * Checks the list animator that gives each item a visual of its own, and the handlers that show,
 * hide and fade an element. Here AddInstance and RemoveInstance act inside the call: adding
 * returns the filled row, removing hides the row and its placeholder but keeps both for the next
 * add. Only the glide towards the placeholder needs frames. The handler tests cover an element
 * without an animator, which switches at once, and one with an animator, which moves through the
 * fade states. The last test follows a single visual as its placeholder is destroyed.
 */
#include "ToolkitFixture.h"

#include "ui_toolkit/DefaultLayoutElementAnimator.h"
#include "ui_toolkit/ElementAnimationHandler.h"
#include "ui_toolkit/LayoutAnimator.h"
#include "ui_toolkit/LayoutAnimatorVisualElementBehaviour.h"

#include <gmock/gmock.h>

namespace Toolkit::Testing {
namespace {

using Utils::LayoutAnimator::DefaultLayoutElementAnimator;
using Utils::LayoutAnimator::LayoutAnimator;

using LayoutAnimatorTest = ListFixture;

TEST_F(LayoutAnimatorTest, EveryItemKeepsItsVisualForLife)
{
    LayoutAnimator<Row, ItemRef> list(content->GetTransform(), *row);
    const auto items = MakeItems(3);
    Row* first = list.AddInstance(items[0]);
    Row* second = list.AddInstance(items[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->item, items[0]) << "filled at once";
    EXPECT_EQ(first->GetTransform().LocalPosition(), Vector3::zero) << "it starts at the visual parent's origin";
    Frames(60);
    const Vector3 placeholder = content->GetGameObject().Child(1).GetTransform().Position();
    // Sixty frames bring the visual close to its placeholder but not exactly onto it, hence the
    // tolerance of 1.
    EXPECT_NEAR(second->GetTransform().Position().y, placeholder.y, 1.0F) << "and glides to its place";

    // Removed, it hides and its placeholder leaves the layout; added again, the same visual comes back,
    // now at the end.
    list.RemoveInstance(items[0]);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(content->GetGameObject().Child(0).ActiveSelf());
    list.AddInstance(items[2]);
    // The hidden row is found again through its item. Its placeholder moves behind the others, so
    // the children go from 0, 1, 2 to 1, 2, 0.
    EXPECT_EQ(list.AddInstance(items[0]), first);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->inits, 1) << "an item's visual is filled once";
    const GameObject& layout = content->GetGameObject();
    ASSERT_EQ(layout.ChildCount(), 3U);
    EXPECT_TRUE(layout.Child(2).ActiveSelf()) << "the re-added placeholder is the last";

    list.RemoveAllInstances();
    // The three placeholders are still children after the removal; they are only inactive, which
    // takes them out of the layout.
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        EXPECT_FALSE(layout.Child(i).ActiveSelf());
    }
    EXPECT_EQ(viewport->GetGameObject().FindChild("VisualParent")->ChildCount(), 3U) << "nothing is destroyed";
}

TEST_F(LayoutAnimatorTest, NullAndUnknownItemsAreLoggedAndIgnored)
{
    LayoutAnimator<Row, ItemRef> list(content->GetTransform(), *row);
    EXPECT_EQ(list.AddInstance(nullptr), nullptr);
    list.RemoveInstance(nullptr);
    // A newly made item that was never added, so there is nothing to remove and its text appears
    // in the message. The two null calls before it leave one message between them.
    list.RemoveInstance(std::make_shared<Item>(Item{"stranger"}));
    EXPECT_EQ(logs.Messages(LogType::Error),
        (std::vector<std::string>{"[LayoutAnimator] Reference data is null",
            "[LayoutAnimator] Instance does not exists with the given data=stranger"}));
}

// The default handler on an element with and without an animator.
class DefaultHandlerTest : public ListFixture {
public:
    // The handler is added while the object has no animator, which is the state the first handler
    // test needs.
    DefaultHandlerTest()
    {
        GameObject& object = Box("Element", 0, 0, 100, 40).GetGameObject();
        element = &object;
        handler = &object.AddComponent<DefaultLayoutElementAnimator>();
    }
    Engine::Animator& AddAnimator(float seconds)
    {
        // The fades show in the canvas group's alpha, which the test below reads.
        element->AddComponent<CanvasGroup>();
        auto& animator = element->AddComponent<Engine::Animator>();
        animator.SetRuntimeAnimatorController(DefaultLayoutElementAnimator::CreateFadeController(seconds));
        // Set by hand because the handler was on the object before the animator.
        handler->DefaultAnimator = animator;
        return animator;
    }
    GameObject* element = nullptr;
    DefaultLayoutElementAnimator* handler = nullptr;
};

TEST_F(DefaultHandlerTest, WithoutAnAnimatorItShowsAndHidesAtOnce)
{
    // Being reusable means that no animation is running, not that the element is hidden: it holds
    // both before and after the removal.
    EXPECT_TRUE(handler->IsReusable()) << "nothing to wait for";
    EXPECT_FALSE(handler->IsAnimating());
    handler->OnRemovedFromLayoutGroup();
    EXPECT_FALSE(element->ActiveSelf());
    EXPECT_TRUE(handler->IsReusable());
    handler->OnAddedToLayoutGroup();
    EXPECT_TRUE(element->ActiveSelf());
    handler->PlayCustom("Wiggle");
    EXPECT_EQ(logs.Messages(LogType::Error),
        (std::vector<std::string>{
            "Can not play custom animation 'Wiggle'. Object has no animator component: 'Element'"}));
}

TEST_F(DefaultHandlerTest, WithAnAnimatorItFadesAndIsReusableOnlyWhenIdle)
{
    Engine::Animator& animator = AddAnimator(0.2F);
    auto* group = element->GetComponent<CanvasGroup>();
    // A step acts, runs its frames and then compares. A negative alpha means that it is not
    // compared, as in the middle of a fade, where the value depends on the time passed.
    struct Step {
        const char* what;
        std::function<void()> act;
        int frames;
        const char* state;
        bool animating;
        float alpha;
    };
    // The steps share one element, so each goes on from the state the one before has left. Those
    // with an empty act only let the running fade end: 5 and 10 frames for fading in, 1 and 15 for
    // fading out.
    const std::vector<Step> steps = {
        {"fading in", [&] { handler->OnAddedToLayoutGroup(); }, 5, "FadeIn", true, -1.0F},
        {"faded in", [] {}, 10, "Idle", false, 1.0F},
        {"fading out", [&] { handler->OnRemovedFromLayoutGroup(); }, 1, "FadeOut", true, -1.0F},
        {"faded out, and stays unseen", [] {}, 15, "FadedOut", false, 0.0F},
    };
    for (const Step& step : steps) {
        step.act();
        Frames(step.frames);
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, step.state) << step.what;
        EXPECT_EQ(handler->IsAnimating(), step.animating) << step.what;
        EXPECT_EQ(handler->IsReusable(), !step.animating) << step.what;
        if (step.alpha >= 0.0F) {
            EXPECT_FLOAT_EQ(group->Alpha(), step.alpha) << step.what;
        }
        EXPECT_TRUE(element->ActiveSelf()) << step.what << ": the animator fades, it does not hide";
    }
    // Shown again, a reused element starts from its rest pose.
    element->SetActive(false);
    // The element was left in FadedOut with alpha 0. Switching it off and on puts the animator
    // back into Idle and the alpha back to 1, without a fade-in.
    element->SetActive(true);
    Frame();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0F);
    EXPECT_FALSE(handler->IsAnimating());
}

TEST_F(DefaultHandlerTest, ItTakesTheAnimatorOnItsObjectWhenNoneIsGiven)
{
    GameObject& object = Box("Animated", 0, 0, 10, 10).GetGameObject();
    // The animator has to be there first, since the handler is checked right after it is added,
    // with no frame in between.
    auto& animator = object.AddComponent<Engine::Animator>();
    auto& own = object.AddComponent<DefaultLayoutElementAnimator>();
    EXPECT_EQ(own.DefaultAnimator.Get(), &animator);
}

// A handler built on the animator logic, as element types with animators of their own do.
class TaggedElement final : public Utils::LayoutAnimator::ElementAnimationHandler {
public:
    using ElementAnimationHandler::ElementAnimationHandler;
};

TEST_F(DefaultHandlerTest, TheAnimatorLogicAnimatesOutsideIdleTaggedStates)
{
    // Stands alone, outside any object, so it has only the animator it is given and must answer
    // without one too.
    TaggedElement tagged;
    EXPECT_FALSE(tagged.IsAnimating()) << "without an animator";
    EXPECT_FALSE(tagged.CompareCurrentTag("Idle"));
    tagged.DefaultAnimator = AddAnimator(0.2F);
    Frame();
    EXPECT_TRUE(tagged.CompareCurrentTag("Idle"));
    // Takes effect at once: the next check sees the new state without a frame in between.
    tagged.Play("FadeOut");
    EXPECT_TRUE(tagged.IsAnimating());
    tagged.DefaultAnimator->SetEnabled(false);
    EXPECT_FALSE(tagged.IsAnimating()) << "a disabled animator plays nothing";
}

TEST_F(LayoutAnimatorTest, AVisualWithoutAPlaceholderHoldsStill)
{
    GameObject& object = Box("Loose", 10, 10, 20, 20).GetGameObject();
    auto& element = object.AddComponent<Utils::LayoutAnimator::LayoutAnimatorVisualElementBehaviour>();
    // A visual counts as an orphan both before its first Init and after its placeholder is gone.
    EXPECT_TRUE(element.IsOrphan()) << "never given one";
    RectTransform& target = Box("Target", 300, 300, 20, 20);
    element.Init(target, nullptr);
    EXPECT_FALSE(element.IsOrphan());
    EXPECT_TRUE(element.CompareVirtualPlaceholder(&target));
    Frame();
    const Vector3 moving = object.GetTransform().Position();
    // It starts at x 10 and heads for 300, so a value above 20 shows that one frame has carried it
    // a good way.
    EXPECT_GT(moving.x, 20.0F) << "it covers frame time × speed of the way";
    EXPECT_LT(moving.x, 310.0F);
    world.Destroy(target.GetGameObject());
    // The destruction is complete only after this frame, so the resting position is read after it
    // and not before.
    Frame();
    EXPECT_TRUE(element.IsOrphan());
    const Vector3 stopped = object.GetTransform().Position();
    Frames(3);
    EXPECT_EQ(object.GetTransform().Position(), stopped);
}

} // namespace
} // namespace Toolkit::Testing
