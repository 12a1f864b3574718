/*
 * Checks the layout groups, the content size fitter and the canvas's relayout by building small
 * trees of rectangles and comparing where they end up. The placement tests share one path: build a
 * parent and children, configure the group, run a frame, then read rectangles whose y grows upward
 * from the bottom of the screen. The row and grid tables build a fresh parent for each case, so
 * the cases do not influence one another. The last test instead keeps one tree and piles change
 * upon change, comparing the layout the canvas kept with one rebuilt in full.
 */
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Engine::Testing {
namespace {

// Placement is read back through world corners rather than anchored positions, so the expected
// numbers are plain screen pixels whatever anchors and pivot a group gives its children.
class LayoutTest : public UiFixture {
public:
    // The screen rectangles of the children, after a frame.
    std::vector<Rect> ChildRects(const RectTransform& parent)
    {
        // The groups and children have only been set up so far; the frame is what lays them out
        // before anything is read.
        Frame();
        std::vector<Rect> rects;
        const GameObject& object = parent.GetGameObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            // Inactive and ignored children are listed too, so an index in the result is a sibling
            // index. The cast is to a reference, so a child without a RectTransform throws
            // std::bad_cast instead of being left out. Corners 0 and 2 are the lower left and the
            // upper right.
            const auto corners = dynamic_cast<const RectTransform&>(object.Child(i).GetTransform()).GetWorldCorners();
            rects.push_back(Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y));
        }
        return rects;
    }
    static void ExpectRects(const std::vector<Rect>& actual, const std::vector<Rect>& expected, const char* what)
    {
        // ASSERT leaves only this helper, not the test that called it. It keeps the loop from
        // indexing past the end of a shorter list.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // Shared-out widths such as 106.667 are rounded thirds, so an exact comparison would
            // fail.
            EXPECT_NEAR(actual[i].x, expected[i].x, 0.01F) << what << ", child " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 0.01F) << what << ", child " << i;
            EXPECT_NEAR(actual[i].width, expected[i].width, 0.01F) << what << ", child " << i;
            EXPECT_NEAR(actual[i].height, expected[i].height, 0.01F) << what << ", child " << i;
        }
    }
};

// With y measured from the bottom, the first child sits at 100 - 5 - 20 = 75 and taller ones start
// lower. Children and gaps take 190 + 20 = 210 of the 380 inside the padding, leaving 170:
// centring shifts the row by 85 to x = 95, and the lower right alignment by the whole 170 to x =
// 180.
TEST_F(LayoutTest, AHorizontalGroupPlacesItsChildrenInARow)
{
    struct Case {
        const char* what;
        std::function<void(HorizontalLayoutGroup&)> setUp;
        std::vector<Rect> expected;
    };
    // A 400 × 100 row with 10-pixel sides, 5 above and below and 10 between; children 50 × 20, 80 × 30
    // and 60 × 40 (also their preferred widths).
    const std::vector<Case> cases = {
        {"sizes kept, upper left", [](HorizontalLayoutGroup&) {},
            {{10, 75, 50, 20}, {70, 65, 80, 30}, {160, 55, 60, 40}}},
        {"sizes kept, centred", [](HorizontalLayoutGroup& g) { g.SetChildAlignment(TextAnchor::MiddleCenter); },
            {{95, 40, 50, 20}, {155, 35, 80, 30}, {245, 30, 60, 40}}},
        {"lower right", [](HorizontalLayoutGroup& g) { g.SetChildAlignment(TextAnchor::LowerRight); },
            {{180, 5, 50, 20}, {240, 5, 80, 30}, {330, 5, 60, 40}}},
        {"widths controlled and spread over the row",
            [](HorizontalLayoutGroup& g) {
                // The preferred widths add up to 190 and 360 is left after padding and gaps, so
                // the spare 170 is split into three parts of 56.667 and the first child becomes 50
                // + 56.667 = 106.667 wide.
                g.SetChildControlWidth(true);
                g.SetChildForceExpandWidth(true);
            },
            {{10, 75, 106.667F, 20}, {126.667F, 65, 136.667F, 30}, {273.333F, 55, 116.667F, 40}}},
        {"heights controlled and stretched",
            [](HorizontalLayoutGroup& g) {
                // Each child becomes 100 - 5 - 5 = 90 high whatever its preferred height, while
                // the widths stay as made.
                g.SetChildControlHeight(true);
                g.SetChildForceExpandHeight(true);
            },
            {{10, 5, 50, 90}, {70, 5, 80, 90}, {160, 5, 60, 90}}},
        {"reversed", [](HorizontalLayoutGroup& g) { g.SetReverseArrangement(true); },
            {{170, 75, 50, 20}, {80, 65, 80, 30}, {10, 55, 60, 40}}},
    };
    for (const Case& c : cases) {
        RectTransform& row = Box(c.what, 0, 0, 400, 100);
        auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        group.SetPadding({10, 10, 5, 5});
        group.SetSpacing(10);
        // All four switches are turned off first, so a case shows the effect of only those it
        // turns on itself.
        group.SetChildControlWidth(false);
        group.SetChildControlHeight(false);
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        const std::vector<Vector2> sizes = {{50, 20}, {80, 30}, {60, 40}};
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            RectTransform& child = Box(row, "Child" + std::to_string(i), 0, 0, sizes[i].x, sizes[i].y);
            auto& element = child.GetGameObject().AddComponent<LayoutElement>();
            // The preferred size matters only once the group controls that dimension; until then
            // the box's own size is kept.
            element.SetPreferredWidth(sizes[i].x);
            element.SetPreferredHeight(sizes[i].y);
        }
        c.setUp(group);
        ExpectRects(ChildRects(row), c.expected, c.what);
        // Finished rows stay in the world until the test ends, so each is switched off to keep it
        // out of later frames.
        row.GetGameObject().SetActive(false);
    }
}

// The fitter takes the height the group prefers: 10 + 3 × 30 + 2 × 5 + 10 = 120. Either skipped
// child would add at least another gap of 5 if it were counted.
TEST_F(LayoutTest, AVerticalListGrowsWithItsContentAndSkipsIgnoredChildren)
{
    RectTransform& list = Box("List", 0, 0, 200, 10);
    // Pinned by its upper left corner to that of the screen, so the list grows downward and the
    // first row ends up at 600 - 10 - 30 = 560, with each following row 35 lower.
    list.SetAnchors({0, 1}, {0, 1});
    list.SetPivot({0, 1});
    list.SetAnchoredPosition(Vector2::zero);
    auto& group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({0, 0, 10, 10});
    group.SetSpacing(5);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandHeight(false);
    list.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        Box(list, "Row" + std::to_string(i), 0, 0, 50, 50)
            .GetGameObject()
            .AddComponent<LayoutElement>()
            .SetPreferredHeight(30);
    }
    RectTransform& badge = Box(list, "Badge", 150, 0, 20, 20);
    badge.GetGameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    Box(list, "Hidden", 0, 0, 50, 50).GetGameObject().SetActive(false);

    // Holds five rectangles: 0 to 2 are the rows, 3 is the badge and 4 the hidden box.
    const auto rects = ChildRects(list);
    EXPECT_FLOAT_EQ(list.GetRect().height, 120.0F);
    // The rows were made 50 wide and come out at the list's 200, because the group's width
    // settings are left at their defaults.
    ExpectRects({rects[0], rects[1], rects[2]}, {{0, 560, 200, 30}, {0, 525, 200, 30}, {0, 490, 200, 30}}, "rows");
    EXPECT_NEAR(rects[3].width, 20.0F, 0.01F) << "the ignored child keeps its own size";
}

// Three cells need 3 × 100 + 2 × 10 = 320 of the 330; a fourth would need 430. Columns first, all
// five fit in one: 5 × 50 + 4 × 10 = 290 of the 300. Centring shares out the spare 10, hence the
// shift of 5. The start corner changes only the order within the block: from the lower right, the
// 3 × 2 block stays at the top and cell 0 takes {220, 190}.
TEST_F(LayoutTest, AGridFillsCellsFromItsStartCorner)
{
    struct Case {
        const char* what;
        std::function<void(GridLayoutGroup&)> setUp;
        std::vector<Vector2> expectedLowerLeft;
    };
    // A 330 × 300 grid of 100 × 50 cells, 10 apart: three fit across.
    const std::vector<Case> cases = {
        {"rows from the upper left", [](GridLayoutGroup&) {}, {{0, 250}, {110, 250}, {220, 250}, {0, 190}, {110, 190}}},
        {"from the lower right", [](GridLayoutGroup& g) { g.SetStartCorner(GridLayoutGroup::Corner::LowerRight); },
            {{220, 190}, {110, 190}, {0, 190}, {220, 250}, {110, 250}}},
        {"columns first", [](GridLayoutGroup& g) { g.SetStartAxis(GridLayoutGroup::Axis::Vertical); },
            {{0, 250}, {0, 190}, {0, 130}, {0, 70}, {0, 10}}},
        {"two columns",
            [](GridLayoutGroup& g) {
                // The fixed count overrides what the width allows: two across although three would
                // fit, so five cells need three rows.
                g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
                g.SetConstraintCount(2);
            },
            {{0, 250}, {110, 250}, {0, 190}, {110, 190}, {0, 130}}},
        {"centred", [](GridLayoutGroup& g) { g.SetChildAlignment(TextAnchor::UpperCenter); },
            {{5, 250}, {115, 250}, {225, 250}, {5, 190}, {115, 190}}},
    };
    for (const Case& c : cases) {
        RectTransform& grid = Box(c.what, 0, 0, 330, 300);
        auto& layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
        layout.SetCellSize({100, 50});
        layout.SetSpacing({10, 10});
        for (int i = 0; i < 5; ++i) {
            // Made at 10 × 10, so the 100 × 50 found afterwards can only have come from the grid.
            Box(grid, "Cell" + std::to_string(i), 0, 0, 10, 10);
        }
        c.setUp(layout);
        const auto rects = ChildRects(grid);
        ASSERT_EQ(rects.size(), c.expectedLowerLeft.size());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].Min(), c.expectedLowerLeft[i]) << c.what << ", cell " << i;
            EXPECT_EQ(rects[i].Size(), Vector2(100, 50)) << c.what << ", cell " << i;
        }
        grid.GetGameObject().SetActive(false);
    }
}

// Seven cells at three across need three rows, so the height is 4 + 150 + 20 + 6 = 180. The row
// count follows from the width, which stays at 330 because only the vertical fit is set.
TEST_F(LayoutTest, AGridReportsItsHeightForAFitter)
{
    RectTransform& grid = Box("Grid", 0, 0, 330, 10);
    auto& layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100, 50});
    layout.SetSpacing({10, 10});
    layout.SetPadding({0, 0, 4, 6});
    grid.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 7; ++i) {
        Box(grid, "Cell" + std::to_string(i), 0, 0, 10, 10);
    }
    Frame();
    EXPECT_FLOAT_EQ(grid.GetRect().height, 4.0F + 3.0F * 50.0F + 2.0F * 10.0F + 6.0F);
}

// Where the interface draws each rectangle of a subtree, as drawing reads it: the world position of its
// pivot and its size, without lining anything up on the way.
std::vector<Vector3> DrawnPlacement(const GameObject& root)
{
    std::vector<Vector3> placement;
    // A std::function captured by reference, so that the lambda can call itself. It visits parents
    // before children and includes inactive objects, so a changed sibling order or number of
    // rectangles shows in the result as well as a changed position.
    const std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform())) {
            placement.push_back(rect->LocalToWorldMatrix().MultiplyPoint3x4(Vector3::zero));
            // SizeDelta is read instead of GetRect because the test below uses GetRect to bring
            // rectangles up to date, which would hide a stale one here.
            placement.emplace_back(rect->SizeDelta(), 0.0F);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            visit(object.Child(i));
        }
    };
    visit(root);
    return placement;
}

// The canvas lays itself out again only when something the layout reads changed. After each kind of
// change the kept layout must be the one a layout run from scratch gives.
TEST_F(LayoutTest, TheKeptLayoutFollowsEveryChangeItReads)
{
    RectTransform& panel = Box("Panel", 0, 0, 400, 300);
    auto& group = panel.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    // Leaves spare height below the rows; without it the later change of alignment would have
    // nothing to move.
    group.SetChildForceExpandHeight(false);
    // Kept in order of creation, not of siblings: after a row moves to the front its index here
    // still means the same object. The row added later is not in this list.
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(&Box(panel, "Row" + std::to_string(i), 0, 0, 50, 50));
        rows.back()->GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(30);
    }
    RectTransform& labelRect = Box("Label", 0, 400, 10, 10);
    auto& label = labelRect.GetGameObject().AddComponent<Text>();
    label.SetText("Coins");
    labelRect.GetGameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    GameObject& root = canvas->GetGameObject();

    struct Change {
        const char* what = nullptr;
        std::function<void()> apply;
        // Whether what is drawn moves; a change undone by the layout (a row moved by hand) does not.
        bool moves = true;
    };
    const auto row = [&rows](int i) -> GameObject& { return rows[static_cast<std::size_t>(i)]->GetGameObject(); };
    // Applied in this order to one tree, each on top of those before, so moving an entry changes
    // what the later ones start from. Nothing after the entry that destroys row 1 may use rows[1],
    // which dangles from then on.
    const std::vector<Change> changes = {
        {"the panel resized",
            [&] {
                panel.SetSizeDelta({500, 300});
            }},
        {"the panel stretched over the screen by its anchors",
            [&] {
                panel.SetAnchors({0, 0}, {0.5F, 1});
            }},
        {"the screen resized", [&] { screen.SetSize(1000, 600); }},
        {"the canvas scaled", [&] { canvas->SetScaleFactor(2.0F); }},
        {"a row's preferred height changed", [&] { row(0).GetComponent<LayoutElement>()->SetPreferredHeight(60); }},
        {"a row added", [&] { Box(panel, "Added", 0, 0, 50, 50).GetGameObject().AddComponent<LayoutElement>(); }},
        {"a row switched off", [&] { row(1).SetActive(false); }},
        {"a row switched on again", [&] { row(1).SetActive(true); }},
        {"a row moved to the front", [&] { row(2).GetTransform().SetAsFirstSibling(); }},
        {"a row left out of the layout", [&] { row(2).GetComponent<LayoutElement>()->SetIgnoreLayout(true); }},
        {"a row's layout element switched off", [&] { row(0).GetComponent<LayoutElement>()->SetEnabled(false); }},
        {"a row moved by hand, which the layout puts back",
            [&] { rows[1]->SetAnchoredPosition(rows[1]->AnchoredPosition() + Vector2(30, 0)); }, false},
        {"the group's spacing changed", [&] { group.SetSpacing(12); }},
        {"the group's padding changed",
            [&] {
                group.SetPadding({5, 5, 20, 0});
            }},
        {"the group's alignment changed", [&] { group.SetChildAlignment(TextAnchor::LowerLeft); }},
        {"the group stopped controlling widths",
            [&] {
                // With the group no longer setting widths, the 80 given here survives the layout
                // instead of being overwritten.
                group.SetChildControlWidth(false);
                rows[0]->SetSizeDelta({80, 30});
            }},
        {"a row taken out of the panel", [&] { row(0).GetTransform().SetParent(&root.GetTransform(), false); }},
        {"a row destroyed",
            [&] {
                // The frame carries out the destruction, so the row has left the tree before the
                // placement is read.
                world.Destroy(row(1));
                Frame();
            }},
        {"the label's text changed", [&] { label.SetText("Coins: 1250"); }},
        {"the label's font grew", [&] { label.SetFontSize(28); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Settled first, so that only the change itself can make the layout run again: a pass that
        // changed something runs once more by itself.
        for (int pass = 0; pass < 3; ++pass) {
            Canvas::ForceUpdateCanvases(world);
        }
        const std::vector<Vector3> before = DrawnPlacement(root);
        change.apply();
        Canvas::ForceUpdateCanvases(world);
        // Must be read before the full rebuild below, which would replace anything the canvas had
        // left stale.
        const std::vector<Vector3> kept = DrawnPlacement(root);
        // From scratch: every rectangle lined up with its parent, parents first.
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetRectTransform());
        for (const auto* rect : root.GetComponentsInChildren<RectTransform>()) {
            (void)rect->GetRect();
        }
        EXPECT_EQ(kept, DrawnPlacement(root));
        // Keeps the comparison above from passing for nothing: a change without any effect would
        // also leave the two layouts equal.
        EXPECT_EQ(kept != before, change.moves);
    }
}

} // namespace
} // namespace Engine::Testing
