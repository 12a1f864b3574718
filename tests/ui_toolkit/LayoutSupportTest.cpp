/*
 * Checks three helpers of the list animators: a two-way map that keeps its pairs in the order they
 * were added, a value holder that tells its listeners of an assignment, and a tester that decides
 * whether a rectangle is in view. The tester takes the viewport's bounds into the space of the
 * rectangles' parent, widens them by a tolerance and looks at the rectangle's corners only. The
 * first two need no scene; the third runs on a UI fixture.
 */
#include "ToolkitFixture.h"

#include "ui_toolkit/LayoutDataContainer.h"
#include "ui_toolkit/Map.h"
#include "ui_toolkit/RectVisibilityTester.h"

#include <gmock/gmock.h>

namespace Toolkit::Testing {
namespace {

using Utils::LayoutAnimator::LayoutDataContainer;
using Utils::LayoutAnimator::Utils::Map;
using Utils::LayoutAnimator::Utils::RectVisibilityTester;

TEST(Map, KeepsBothSidesInStepAndPairsInOrder)
{
    Map<int, std::string> map;
    map.Add(3, "three");
    map.Add(1, "one");
    map.Add(2, "two");
    EXPECT_EQ(map[1], "one");
    // The type of the argument picks the side: a number finds its text, a text finds its number.
    EXPECT_EQ(map[std::string("two")], 2);
    EXPECT_TRUE(map.ContainsKey(3));
    EXPECT_TRUE(map.ContainsKey(std::string("three")));
    EXPECT_THAT(std::vector<int>(map.Keys().begin(), map.Keys().end()), ::testing::ElementsAre(3, 1, 2));

    map.Remove(std::string("one"));
    EXPECT_FALSE(map.ContainsKey(1)) << "removing by one side removes the other";
    map.Remove(3);
    EXPECT_FALSE(map.ContainsKey(std::string("three")));
    map.Add(4, "four");
    std::vector<std::pair<int, std::string>> pairs(map.begin(), map.end());
    // Only 2 is left of the first three pairs, and 4 goes behind it.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, std::string>>{{2, "two"}, {4, "four"}}));
    map.Clear();
    EXPECT_TRUE(map.Empty());
}

TEST(Map, MisuseThrows)
{
    Map<int, std::string> map;
    map.Add(1, "one");
    EXPECT_THROW(map.Add(1, "uno"), std::invalid_argument);
    // The key 2 is free but the text is taken. The pair must be refused as a whole, or the two
    // sides would no longer match; the count at the end confirms it.
    EXPECT_THROW(map.Add(2, "one"), std::invalid_argument);
    EXPECT_THROW(map.Remove(2), std::out_of_range);
    EXPECT_THROW(map.Remove(std::string("two")), std::out_of_range);
    EXPECT_THROW(static_cast<void>(map[5]), std::out_of_range);
    EXPECT_EQ(map.Count(), 1U) << "a refused change changes nothing";
}

TEST(LayoutDataContainer, TellsOldAndNewBeforeEveryAssignment)
{
    LayoutDataContainer<int> value(1);
    value.Assign(2);
    EXPECT_EQ(value.Value(), 2) << "without listeners it just changes";
    std::vector<std::string> seen;
    // Listeners run before the new value is stored, so Value() still gives 2 while 5 is being
    // announced. Assigning an equal value is announced as well.
    value.OnValueChanged += [&](const int& before, const int& after) {
        seen.push_back(
            std::to_string(before) + "->" + std::to_string(after) + " (now " + std::to_string(value.Value()) + ")");
    };
    value.Assign(5);
    value.Assign(5);
    EXPECT_THAT(seen, ::testing::ElementsAre("2->5 (now 2)", "5->5 (now 5)"));
}

// A 200 × 100 viewport with its lower-left corner at (0, 0) of its own space; rectangles are placed by
// their pivot in the same space.
class VisibilityTest : public Engine::Testing::UiFixture {
public:
    VisibilityTest()
    {
        viewport = &Box("Viewport", 100, 100, 200, 100);
        parent = &Box(*viewport, "Parent", 0, 0, 200, 100);
    }
    bool Visible(float x, float y, float width, float height, float tolerance = 0.0F)
    {
        RectTransform& rect = Box(*parent, "Rect", 0, 0, width, height);
        rect.SetLocalPosition({x, y, 0.0F});
        RectVisibilityTester tester(*viewport, *parent, tolerance);
        const bool visible = tester.IsVisible(rect);
        // Removed at once, because the cases run one after another with no frame between them in
        // which a delayed destruction could happen.
        world.DestroyImmediate(rect.GetGameObject());
        return visible;
    }
    RectTransform* viewport = nullptr;
    RectTransform* parent = nullptr;
};

TEST_F(VisibilityTest, ACornerInsideMakesARectangleVisible)
{
    struct Case {
        const char* name;
        float x, y, width, height, tolerance;
        bool visible;
    };
    // Rectangles have their pivot at the lower-left corner here.
    const std::vector<Case> cases = {
        {"inside", 50, 20, 20, 20, 0, true},
        {"lower-left corner on the lower-left bound", 0, 0, 20, 20, 0, true},
        {"only its upper-right corner inside", -10, -10, 20, 20, 0, true},
        {"lower-left corner exactly on the upper x bound", 200, 50, 20, 20, 0, false},
        {"lower-left corner exactly on the upper y bound", 50, 100, 20, 20, 0, false},
        {"left of the viewport", -30, 50, 20, 20, 0, false},
        {"left, but within the tolerance", -30, 50, 20, 20, 15, true},
        {"larger than the viewport, every corner outside", -10, -10, 400, 300, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Visible(c.x, c.y, c.width, c.height, c.tolerance), c.visible) << c.name;
    }
}

TEST_F(VisibilityTest, BoundsAreTheViewportInTheParentsSpaceWidenedByTheTolerance)
{
    // Moving the parent by (30, -40) shifts the viewport the other way in the parent's space: x
    // from -30 to 170, y from 40 to 140. Widened by 5, that gives -35, 35, 175 and 145, in the
    // order left, bottom, right, top.
    parent->SetAnchoredPosition({30, -40});
    RectVisibilityTester tester(*viewport, *parent, 5.0F);
    EXPECT_THAT(tester.Bounds(), ::testing::ElementsAre(-35.0F, 35.0F, 175.0F, 145.0F));
}

} // namespace
} // namespace Toolkit::Testing
