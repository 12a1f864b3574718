/*
 * Checks the pooled list animator, which lays out one placeholder per item and binds reusable row
 * visuals only to the placeholders in view. Add, remove and set calls queue commands that a later
 * frame carries out, so the tests run frames between a call and its checks. First the placeholders
 * change, then visuals are bound to them and glide after them. Make builds the animator under test
 * from the fixture's content and row template, so changes to the template come before it.
 * InLayoutOrder and Shown read back the two sides, placeholders and visuals.
 */
#include "ToolkitFixture.h"

#include "ui_toolkit/LayoutAnimatorInteractionBehaviour.h"
#include "ui_toolkit/LayoutAnimatorPooled.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

namespace Toolkit::Testing {
namespace {

using Animator = Utils::LayoutAnimator::LayoutAnimatorPooled<Row, ItemRef>;
using Utils::LayoutAnimator::LayoutAnimatorInteractionBehaviour;

class LayoutAnimatorPooledTest : public ListFixture {
public:
    // The animator lives in the optional, so a second Make or a reset ends the earlier one and
    // leaves references to it dangling.
    Animator& Make(bool stopAtAnimations = false, float tolerance = 0.0F)
    {
        animator.emplace(content->GetTransform(), *row, stopAtAnimations, tolerance);
        return *animator;
    }

    // The items of the list in layout order (placeholders in sibling order).
    std::vector<ItemRef> InLayoutOrder() const
    {
        std::vector<ItemRef> order;
        const GameObject& object = content->GetGameObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            GameObject& child = object.Child(i);
            // A placeholder marked for destruction is still a child until the destruction is
            // carried out. It is passed over because its item may have left the data map already,
            // and the lookup below needs an entry.
            if (child.MarkedForDestroy() || !child.ActiveSelf()) {
                continue;
            }
            auto& rect = dynamic_cast<RectTransform&>(child.GetTransform());
            order.push_back(animator->DataMap()[Utils::LayoutAnimator::Utils::Placeholder(rect)]);
        }
        return order;
    }

    // The items that have a visual now.
    std::vector<std::string> Shown(const std::vector<ItemRef>& items) const
    {
        std::vector<std::string> shown;
        for (const ItemRef& item : items) {
            // A visual counts only if it also carries the item it is bound to, so a reused row
            // that still holds its former item would be missing from the result.
            if (const Row* visual = animator->VisualOf(item); visual != nullptr && visual->item == item) {
                shown.push_back(item->text);
            }
        }
        return shown;
    }

    std::optional<Animator> animator;
};

TEST_F(LayoutAnimatorPooledTest, ChangesWaitForTheNextStepAndVisualsFollowThePlaceholders)
{
    Animator& list = Make();
    const auto items = MakeItems(3);
    for (const ItemRef& item : items) {
        // The three adds stay queued until the first frame. That frame creates the placeholders,
        // and the visuals are there after two more.
        list.AddInstance(item);
    }
    EXPECT_TRUE(list.DataMap().Empty()) << "nothing changes inside the call";
    EXPECT_FALSE(list.IsEmpty()) << "a pending command is not empty";
    Frame();
    ASSERT_EQ(list.DataMap().Count(), 3U);
    EXPECT_EQ(list.PoolSize(), 0U) << "placeholders are laid out before visuals are made for them";
    Frames(2);
    EXPECT_EQ(list.PoolSize(), 3U);
    EXPECT_THAT(Shown(items), ::testing::ElementsAre("item 0", "item 1", "item 2"));

    GameObject& first = content->GetGameObject().Child(0);
    EXPECT_EQ(first.Name(), "Virtual Row");
    EXPECT_EQ(dynamic_cast<RectTransform&>(first.GetTransform()).SizeDelta(), Vector2(200, 50));
    GameObject* visualParent = viewport->GetGameObject().FindChild("VisualParent");
    ASSERT_NE(visualParent, nullptr) << "visuals live beside the content, out of the layout group's reach";
    EXPECT_EQ(visualParent->ChildCount(), 3U);
    EXPECT_EQ(&list.VisualOf(items[1])->GetTransform().Parent()->GetGameObject(), visualParent);

    // The second row's placeholder centre is 75 below the content's top, at screen y 300 - 75.
    const Vector3 placeholder = content->GetGameObject().Child(1).GetTransform().Position();
    EXPECT_NEAR(placeholder.y, 225.0F, 0.01F);
    EXPECT_NEAR(list.VisualOf(items[1])->GetTransform().Position().y, 225.0F, 0.01F) << "bound where it belongs";

    // Scrolled by 40, the visuals glide after their placeholders instead of jumping.
    ScrollTo(40.0F);
    Frame();
    const float afterOne = list.VisualOf(items[1])->GetTransform().Position().y;
    // The placeholder has already jumped to 225 + 40 = 265, so a position strictly between the two
    // values shows that the visual is still on its way.
    EXPECT_GT(afterOne, 225.0F);
    EXPECT_LT(afterOne, 265.0F);
    Frames(60);
    EXPECT_NEAR(list.VisualOf(items[1])->GetTransform().Position().y, 265.0F, 1.0F);
}

TEST_F(LayoutAnimatorPooledTest, AnItemAddedTwiceShowsOnceAtTheEnd)
{
    Animator& list = Make();
    const auto items = MakeItems(3);
    list.AddInstance(items[0]);
    list.AddInstance(items[1]);
    list.AddInstance(items[2]);
    // Queued behind the other three, this add moves the existing entry instead of making a second
    // one: 0, 1, 2 becomes 1, 2, 0.
    list.AddInstance(items[0]);
    Frames(3);
    EXPECT_EQ(list.DataMap().Count(), 3U);
    EXPECT_EQ(InLayoutOrder(), (std::vector<ItemRef>{items[1], items[2], items[0]}));
    EXPECT_EQ(list.PoolSize(), 3U);
}

TEST_F(LayoutAnimatorPooledTest, OnlyItemsInTheViewportGetVisualsAndScrollingReusesThem)
{
    Animator& list = Make();
    const auto items = MakeItems(30);
    list.SetInstances(items, false);
    Frames(3);
    // Rows 0 to 3 lie inside; row 4's top edge lies on the viewport's lower edge, which counts as in.
    EXPECT_THAT(Shown(items), ::testing::ElementsAre("item 0", "item 1", "item 2", "item 3", "item 4"));

    std::size_t largestPool = 0;
    // Thirty rows of 50 make 1500, and the viewport shows 200 of that, so 1300 is the end of the
    // scroll range. Steps of 10 hit both the positions where row edges lie exactly on the
    // viewport's bounds and those in between.
    for (float y = 0.0F; y <= 1300.0F; y += 10.0F) {
        ScrollTo(y);
        Frames(2);
        largestPool = std::max(largestPool, list.PoolSize());
        // A row is visible when a corner lies in [top - 200, top), its upper edge excluded.
        std::vector<std::string> expected;
        for (int i = 0; i < 30; ++i) {
            const float rowTop = -50.0F * static_cast<float>(i) + y;
            const float rowBottom = rowTop - 50.0F;
            // The range is half open. Scrolled to 50, row 0 has its lower edge at 0 and is out,
            // while row 5 has its upper edge at -200 and is in.
            const auto inside = [](float v) { return v >= -200.0F && v < 0.0F; };
            if (inside(rowTop) || inside(rowBottom)) {
                expected.push_back(items[static_cast<std::size_t>(i)]->text);
            }
        }
        ASSERT_EQ(Shown(items), expected) << "scrolled to " << y;
        ASSERT_EQ(list.BoundVisualCount(), expected.size()) << "scrolled to " << y;
    }
    // At most five rows are in view at any of these positions, so the limit leaves room for one
    // spare visual.
    EXPECT_LE(largestPool, 6U) << "visuals leaving the view come back for the rows entering it";
}

TEST_F(LayoutAnimatorPooledTest, TheCullToleranceWidensTheViewport)
{
    Animator& list = Make(false, 60.0F);
    const auto items = MakeItems(10);
    list.SetInstances(items, false);
    Frames(3);
    // The viewport reaches down to -260 now: row 5, from -300 to -250, comes in; row 6 does not.
    EXPECT_THAT(Shown(items), ::testing::ElementsAre("item 0", "item 1", "item 2", "item 3", "item 4", "item 5"));
}

TEST_F(LayoutAnimatorPooledTest, TheFadeInIsOwedOnlyToTheFirstPassAfterTheAdd)
{
    // The reference is taken from the template's handler, yet it also receives the events of the
    // rows made from the template, so one log covers the whole list.
    const auto& events = *ScriptTemplate().events;
    Animator& list = Make();
    const auto items = MakeItems(8);
    // Six rows end at -300, so the item added next, row 6, starts below the viewport's lower edge
    // at -200.
    list.SetInstances({items.begin(), items.begin() + 6}, false);
    Frames(3);
    EXPECT_TRUE(events.empty()) << "items set without fade-in never fade in";

    // Added at the end, out of view: shown later without a fade-in.
    list.AddInstance(items[6]);
    // These passes run while row 6 is out of view and use up its fade-in. Scrolled by 150, the row
    // then reaches from -150 to -200 and gets a visual with no event.
    Frames(3);
    ScrollTo(150.0F);
    Frames(2);
    ASSERT_NE(list.VisualOf(items[6]), nullptr);
    EXPECT_TRUE(events.empty());

    // Added in view: faded in on its first pass.
    list.RemoveAllInstances();
    // Back at the top, the next item becomes row 0 and is in view on its first pass.
    ScrollTo(0.0F);
    Frame();
    list.AddInstance(items[7]);
    Frames(3);
    EXPECT_THAT(events, ::testing::Contains("added item 7"));
    // The log was never cleared, so a count of one also covers the seven items before this one.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("added"); }),
        1);
}

TEST_F(LayoutAnimatorPooledTest, ARemovedItemFadesOutAsAnOrphanAndIsReusedOnceIdle)
{
    // Has to come before Make and the first add, so that the rows made from the template can fade.
    AnimateTemplate(0.2F);
    Animator& list = Make();
    const auto items = MakeItems(3);
    list.AddInstance(items[0]);
    Frames(3);
    // Kept as a plain pointer because VisualOf finds a visual through its item, and this item is
    // about to leave the list. The pool hides visuals and uses them again, so the row can still be
    // looked at later.
    Row* fading = list.VisualOf(items[0]);
    ASSERT_NE(fading, nullptr);
    auto* fadingAnimator = fading->GetGameObject().GetComponent<Engine::Animator>();
    EXPECT_EQ(fadingAnimator->GetCurrentAnimatorStateInfo(0).name, "FadeIn");

    // Removed half-way through its fade-in: it fades out where it is.
    list.RemoveInstance(items[0]);
    Frame();
    EXPECT_EQ(fadingAnimator->GetCurrentAnimatorStateInfo(0).name, "FadeOut");
    EXPECT_TRUE(fading->GetGameObject().ActiveSelf());
    const Vector3 where = fading->GetTransform().Position();

    // A new item meanwhile cannot take the fading visual.
    list.AddInstance(items[1]);
    Frames(3);
    // One visual is still fading out and the other was made for the new item.
    EXPECT_EQ(list.PoolSize(), 2U);
    EXPECT_NE(list.VisualOf(items[1]), fading);
    EXPECT_TRUE(fading->GetGameObject().ActiveSelf()) << "still fading";
    EXPECT_EQ(fading->GetTransform().Position(), where) << "an orphan stays where it was";

    // With the four frames before, 19 frames have passed since the removal, enough for the fade of
    // 0.2 seconds to end.
    Frames(15);
    EXPECT_FALSE(fading->GetGameObject().ActiveSelf()) << "faded out, back in an idle state: hidden";
    list.AddInstance(items[2]);
    Frames(3);
    EXPECT_EQ(list.PoolSize(), 2U);
    EXPECT_EQ(list.VisualOf(items[2]), fading) << "reused now";
    EXPECT_EQ(fading->item, items[2]);
}

TEST_F(LayoutAnimatorPooledTest, SetInstancesReordersAndRefreshesTheData)
{
    Animator& list = Make();
    const auto items = MakeItems(4);
    list.SetInstances(items, false);
    Frames(3);
    // The text changes inside the shared item, so the item itself stays the same entry to the list
    // and keeps its visual. Only a refresh can bring the new text to the row.
    items[3]->text = "changed";
    // Item 2 is left out of the new set, which removes it, and the other three take the order
    // given here.
    list.SetInstances({items[3], items[1], items[0]}, false);
    Frame();
    EXPECT_EQ(InLayoutOrder(), (std::vector<ItemRef>{items[3], items[1], items[0]}));
    EXPECT_EQ(list.VisualOf(items[3])->shownText, "item 3") << "the refresh comes one step after the command";
    Frame();
    EXPECT_EQ(list.VisualOf(items[3])->shownText, "changed");
    EXPECT_EQ(list.VisualOf(items[2]), nullptr);
}

TEST_F(LayoutAnimatorPooledTest, WhileAnElementAnimatesTheListHoldsStillAndTakesNoInput)
{
    auto& handler = ScriptTemplate();
    // Set on the template before any row exists, so the rows made from it start out animating.
    // With stopAtAnimations on, that is enough to hold the whole list.
    handler.animating = true;
    Animator& list = Make(true);
    const auto items = MakeItems(3);
    list.SetInstances(items, false);
    Frames(3);
    auto* group = viewport->GetGameObject().GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the interaction behaviour brings a canvas group";
    EXPECT_FALSE(group->Interactable());
    const Vector3 before = list.VisualOf(items[1])->GetTransform().Position();
    ScrollTo(40.0F);
    Frames(5);
    EXPECT_EQ(list.VisualOf(items[1])->GetTransform().Position(), before) << "no visual moves";

    // The rows have handlers of their own, so clearing the template's flag now would not reach
    // them. The list moves again only once no row is animating.
    for (const ItemRef& item : items) {
        list.VisualOf(item)->GetGameObject().GetComponent<ScriptedHandler>()->animating = false;
    }
    Frame();
    EXPECT_TRUE(group->Interactable());
    Frames(60);
    // Scrolled by 40 during the hold, the placeholder is already at its new height, and the visual
    // now catches up with it.
    EXPECT_NEAR(list.VisualOf(items[1])->GetTransform().Position().y, before.y + 40.0F, 1.0F);

    // During a drag the visuals stick to their placeholders.
    const float restingY = content->GetGameObject().Child(2).GetTransform().Position().y;
    // The drag is still going on when the checks run. A visual that glided would lag behind the
    // moving placeholder, which the narrow tolerance of 0.01 below would catch.
    FingerDrag({200, 150}, {200, 180}, 3, false);
    EXPECT_TRUE(viewport->GetGameObject().GetComponent<LayoutAnimatorInteractionBehaviour>()->IsInteracting());
    const Vector3 placeholder = content->GetGameObject().Child(2).GetTransform().Position();
    EXPECT_GT(placeholder.y, restingY + 5.0F) << "the drag moved the list";
    ASSERT_NE(list.VisualOf(items[2]), nullptr);
    EXPECT_NEAR(list.VisualOf(items[2])->GetTransform().Position().y, placeholder.y, 0.01F);
}

TEST_F(LayoutAnimatorPooledTest, RemoveAllHidesEveryVisualAtOnce)
{
    AnimateTemplate(0.2F);
    Animator& list = Make();
    const auto items = MakeItems(6);
    list.SetInstances(items, true);
    Frames(3);
    // Row 5 begins at -250, below the viewport, so only five of the six items have a visual.
    ASSERT_EQ(list.BoundVisualCount(), 5U);
    list.RemoveAllInstances();
    // The queued removal alone keeps the list from being empty.
    EXPECT_FALSE(list.IsEmpty());
    Frame();
    // One frame is far too short for a fade of 0.2 seconds, so the list can be empty here only
    // because no fade-out is waited for.
    EXPECT_TRUE(list.IsEmpty()) << "the fade-outs are cut short";
    EXPECT_TRUE(list.DataMap().Empty());
    // Destroyed objects leave their parent with a delay, so the children are counted a frame later
    // than the data map.
    Frame();
    EXPECT_EQ(content->GetGameObject().ChildCount(), 0U) << "the placeholders are destroyed";

    list.SetInstances(items, true);
    Frames(3);
    EXPECT_EQ(list.BoundVisualCount(), 5U);
    // Still five after a second round of binding, so no visual was made anew.
    EXPECT_EQ(list.PoolSize(), 5U) << "the same visuals come back";
}

TEST_F(LayoutAnimatorPooledTest, NullAndUnknownItemsAreLoggedAndIgnored)
{
    Animator& list = Make();
    const auto items = MakeItems(2);
    // Three null inputs and one unknown item lead to three messages, two of them about null, so
    // one of the nulls passes without a log. The valid item in the set is still added.
    list.AddInstance(nullptr);
    list.RemoveInstance(nullptr);
    list.RemoveInstance(items[0]);
    list.SetInstances({items[1], nullptr}, false);
    Frames(3);
    EXPECT_EQ(logs.Messages(LogType::Error),
        (std::vector<std::string>{"[LayoutAnimatorPooled] Reference data is null",
            "[LayoutAnimatorPooled] Instance does not exists with the given data=item 0",
            "[LayoutAnimatorPooled] Reference data is null"}));
    EXPECT_EQ(list.DataMap().Count(), 1U);
}

TEST_F(LayoutAnimatorPooledTest, ALaterAnimatorTakesOverAndAGoneOneLeavesNothingBehind)
{
    const auto items = MakeItems(2);
    Make();
    animator->AddInstance(items[0]);
    Frames(3);
    auto* interaction = viewport->GetGameObject().GetComponent<LayoutAnimatorInteractionBehaviour>();
    // Ends the list but not the behaviour on the viewport, so the pointer taken above can still be
    // compared with what the second list finds.
    animator.reset();
    Frames(2);
    EXPECT_EQ(viewport->GetGameObject().GetComponents<LayoutAnimatorInteractionBehaviour>().size(), 1U);

    Animator& second = Make();
    EXPECT_EQ(second.InteractionBehaviour.Get(), interaction) << "the list's behaviour is found, not added again";
    second.AddInstance(items[1]);
    Frames(3);
    EXPECT_NE(second.VisualOf(items[1]), nullptr);
}

} // namespace
} // namespace Toolkit::Testing
