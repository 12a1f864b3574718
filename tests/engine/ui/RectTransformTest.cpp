/*
 * Checks how a rectangle's place on the screen follows from its anchors, pivot, anchored position
 * and size delta, and how it reacts when these or its parents change. The tests build boxes on the
 * fixture's canvas, which covers an 800 × 600 screen at scale 1, so world corners compare directly
 * with pixels. Some reads come straight after a setter and others after Frame() or
 * ForceUpdateCanvases(), and that difference is part of what is tested. Later tests cover hit
 * testing, canvas scaling and the safe area.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaFitter.h"

namespace Engine::Testing {
namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle)
{
    // Anchors and pivot are fractions, the rest is in units. The size is the parent's size times
    // the anchor span, plus sizeDelta. For "stretched with inset" that is 400 - 20 = 380 by 200 -
    // 20 = 180; the pivot lands on the panel's centre (300, 150), so the lower-left corner is at
    // (110, 60).
    struct Case {
        const char* what;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchored;
        Vector2 sizeDelta;
        // In the upper-left case the anchor is at (100, 250), and (10, -20) from there puts the
        // pivot at (110, 230). The pivot is the box's top-left corner, so with a height of 30 the
        // box starts at y 200.
        Rect expectedScreen;
    };
    // The parent is a 400 × 200 panel whose lower-left corner is at (100, 50) on the screen.
    const std::vector<Case> cases = {
        {"centred", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"upper-left corner, pivot there", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {50, 30}, {110, 200, 50, 30}},
        {"lower-right corner, pivot centred", {1, 0}, {1, 0}, {0.5F, 0.5F}, {-25, 15}, {50, 30}, {450, 50, 50, 30}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        {"stretched across, fixed height at top", {0, 1}, {1, 1}, {0.5F, 1}, {0, 0}, {0, 40}, {100, 210, 400, 40}},
    };
    RectTransform& panel = Box("Panel", 100, 50, 400, 200);
    for (const Case& c : cases) {
        GameObject& object = panel.GetGameObject().CreateChild(c.what);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        // Corner 0 is the lower left and corner 2 the upper right, which together fix an unrotated
        // rectangle.
        const auto corners = rect.GetWorldCorners();
        EXPECT_EQ(corners[0].XY(), c.expectedScreen.Min()) << c.what;
        EXPECT_EQ(corners[2].XY(), c.expectedScreen.Max()) << c.what;
        EXPECT_EQ(rect.AnchoredPosition(), c.anchored) << c.what;
        EXPECT_EQ(rect.GetRect().Size(), c.expectedScreen.Size()) << c.what;
    }
}

TEST_F(RectTransformTest, AChildKeepsItsAnchoredPositionWhenItsParentResizes)
{
    RectTransform& panel = Box("Panel", 0, 0, 400, 200);
    RectTransform& stretched = Box(panel, "Stretched", 0, 0, 0, 0);
    stretched.SetAnchors(Vector2::zero, Vector2::one);
    stretched.SetPivot({0.5F, 0.5F});
    stretched.SetSizeDelta({-20, -20});
    stretched.SetAnchoredPosition(Vector2::zero);
    RectTransform& topRight = Box(panel, "TopRight", 0, 0, 30, 30);
    topRight.SetAnchors(Vector2::one, Vector2::one);
    topRight.SetPivot(Vector2::one);
    topRight.SetAnchoredPosition({-5, -5});

    panel.SetSizeDelta({600, 300});
    // Half of the -20 falls on either side of the centred pivot, giving 600 - 10 and 300 - 10. No
    // frame has run since the resize, so the read itself must take in the panel's new size.
    EXPECT_EQ(stretched.GetWorldCorners()[2].XY(), Vector2(590, 290));
    // The anchored position is measured from the anchor, so a resize leaves it alone. What has to
    // change is the position derived from it, checked after the frame.
    EXPECT_EQ(topRight.AnchoredPosition(), Vector2(-5, -5));
    Frame();
    EXPECT_EQ(topRight.Position().XY(), Vector2(595, 295)) << "the canvas update moves the local position along";
}

TEST_F(RectTransformTest, ACopyOfATemplateKeepsEveryRectanglesPlacement)
{
    // A screen made from a template: it fills its parent, with a panel in its middle, a button at the
    // panel's top and a corner box in its lower-left corner.
    GameObject& templ = world.CreateTemplate("Screen");
    auto& root = templ.AddComponent<RectTransform>();
    root.SetAnchors(Vector2::zero, Vector2::one);
    root.SetSizeDelta(Vector2::zero);
    RectTransform& corner = Box(root, "Corner", 0, 0, 0, 0);
    corner.SetAnchors(Vector2::zero, Vector2::zero);
    corner.SetPivot({0.5F, 0.5F});
    // With both anchors on the parent's lower-left corner the offsets are plain coordinates: the
    // box is 240 × 132 and its centred pivot lies at (136, 82).
    corner.SetOffsetMin({16, 16});
    corner.SetOffsetMax({256, 148});
    RectTransform& panel = Box(root, "Panel", 0, 0, 300, 100);
    panel.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    panel.SetPivot({0.5F, 0.5F});
    panel.SetAnchoredPosition({10, -20});
    RectTransform& button = Box(panel, "Button", 0, 0, 80, 30);
    button.SetAnchors({0.5F, 1.0F}, {0.5F, 1.0F});
    button.SetPivot({0.5F, 0.5F});
    button.SetAnchoredPosition({0, -25});

    // Under the canvas the copied root stretches over 800 × 600. The children are not set again
    // after this, so the checks show what the copy itself carried over.
    GameObject& copy = world.Instantiate(templ, &canvas->GetTransform());
    auto& copiedRoot = dynamic_cast<RectTransform&>(copy.GetTransform());
    copiedRoot.SetAnchoredPosition({0, 0});
    auto& copiedCorner = dynamic_cast<RectTransform&>(copy.FindChild("Corner")->GetTransform());
    EXPECT_EQ(copiedCorner.GetWorldCorners()[0].XY(), Vector2(16, 16)) << "the corner box keeps to its corner";
    auto& copiedPanel = dynamic_cast<RectTransform&>(copy.FindChild("Panel")->GetTransform());
    auto& copiedButton = dynamic_cast<RectTransform&>(copiedPanel.GetGameObject().FindChild("Button")->GetTransform());
    EXPECT_EQ(copiedPanel.AnchoredPosition(), Vector2(10, -20));
    EXPECT_EQ(copiedButton.AnchoredPosition(), Vector2(0, -25));
    // The panel's centre is (400 + 10, 300 - 20) = (410, 280) and its top is 50 higher at 330, so
    // the button's pivot is at 305.
    EXPECT_EQ(copiedButton.Position().XY(), Vector2(410, 305)) << "the button sits 25 below the panel's top";
}

// A rectangle that was read once is kept; any change to what it is made of, on itself or above it,
// must show in the next read without the canvas updating in between.
TEST_F(RectTransformTest, ARectangleReadAgainFollowsEveryChangeItIsMadeOf)
{
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so whatever a case changes
        // must come in as one of these rectangles, which are made anew for each case.
        void (*change)(RectTransform& grandparent, RectTransform& parent, RectTransform& child, RectTransform& other);
        // GetRect() measures from the rectangle's own pivot. A centred 370 × 170 starts at (-185,
        // -85); with the pivot at (0, 0) the same size starts at (0, 0).
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"the grandparent resized",
            [](RectTransform& g, RectTransform&, RectTransform&, RectTransform&) {
                g.SetSizeDelta({600, 300});
            },
            {-285, -135, 570, 270}},
        {"the parent's anchors moved",
            [](RectTransform&, RectTransform& p, RectTransform&, RectTransform&) {
                // Half of the grandparent's 400 is 200, less 20 makes the parent 180 × 180, and
                // less 10 the child 170 × 170.
                p.SetAnchors({0, 0}, {0.5F, 1});
            },
            {-85, -85, 170, 170}},
        {"the parent's size delta set",
            [](RectTransform&, RectTransform& p, RectTransform&, RectTransform&) {
                p.SetSizeDelta({0, 0});
            },
            {-195, -95, 390, 190}},
        {"the parent moved under a smaller box",
            [](RectTransform&, RectTransform& p, RectTransform&, RectTransform& o) { p.SetParent(&o, false); },
            {-35, -35, 70, 70}},
        {"its own pivot moved",
            [](RectTransform&, RectTransform&, RectTransform& c, RectTransform&) {
                c.SetPivot({0, 0});
            },
            {0, 0, 370, 170}},
        {"its own size delta set",
            [](RectTransform&, RectTransform&, RectTransform& c, RectTransform&) {
                c.SetSizeDelta({0, 0});
            },
            {-190, -90, 380, 180}},
    };
    for (const Case& c : cases) {
        RectTransform& grandparent = Box(c.what, 0, 0, 400, 200);
        // The smaller box for the reparenting case: 100 - 20 - 10 leaves the child 70 on a side.
        RectTransform& other = Box("Other", 0, 0, 100, 100);
        const auto stretched = [](RectTransform& rect, float inset) {
            rect.SetAnchors(Vector2::zero, Vector2::one);
            rect.SetPivot({0.5F, 0.5F});
            rect.SetSizeDelta({-inset, -inset});
            rect.SetAnchoredPosition(Vector2::zero);
        };
        RectTransform& parent = Box(grandparent, "Parent", 0, 0, 0, 0);
        stretched(parent, 20);
        RectTransform& child = Box(parent, "Child", 0, 0, 0, 0);
        stretched(child, 10);
        // 400 - 20 - 10 = 370 and 200 - 20 - 10 = 170. This read must stay ahead of the change,
        // since it gives the child a kept rectangle that could go stale.
        ASSERT_EQ(child.GetRect(), Rect(-185, -85, 370, 170)) << c.what;

        c.change(grandparent, parent, child, other);
        EXPECT_EQ(child.GetRect(), c.expected) << c.what;
    }
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition)
{
    RectTransform& panel = Box("Panel", 0, 0, 400, 200);
    RectTransform& content = Box(panel, "Content", 0, 0, 100, 100);
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition(Vector2::zero);
    const Vector3 local = content.LocalPosition();
    // Shifting the value just read keeps the test independent of where the parent's local origin
    // lies.
    content.SetLocalPosition(local + Vector3(-35, 12, 0));
    EXPECT_EQ(content.AnchoredPosition(), Vector2(-35, 12));
    // The pivot is the upper-left corner, so the lower edge is 100 beneath it: 12 - 100 = -88.
    EXPECT_EQ(content.OffsetMin(), Vector2(-35, -88));
    // The upper-right corner back onto the anchor: the rectangle now runs from x -35 to 0.
    content.SetOffsetMax({0, 0});
    EXPECT_EQ(content.GetRect().Size(), Vector2(35, 88));
    EXPECT_EQ(content.OffsetMin(), Vector2(-35, -88));
}

TEST_F(RectTransformTest, InsetFromAnEdgeAnchorsToIt)
{
    RectTransform& panel = Box("Panel", 0, 0, 400, 200);
    RectTransform& bar = Box(panel, "Bar", 0, 0, 10, 10);
    // Each call places one axis and must leave the other as it was. From the top, 200 - 15 = 185
    // down to 145; from the right, 400 - 5 = 395 back to 295.
    bar.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    bar.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 100);
    const auto corners = bar.GetWorldCorners();
    EXPECT_EQ(corners[0].XY(), Vector2(295, 145));
    EXPECT_EQ(corners[2].XY(), Vector2(395, 185));
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 60);
    EXPECT_EQ(bar.GetRect().width, 60.0F);
}

TEST_F(RectTransformTest, ContainsScreenPointTakesLowerAndLeftEdgesOnly)
{
    // Covers x from 100 up to but not including 150, and y from 100 up to but not including 120.
    // Two buttons that touch therefore never both take a point on their shared edge.
    RectTransform& button = Box("Button", 100, 100, 50, 20);
    struct Case {
        Vector2 point;
        bool inside;
    };
    for (const Case& c : std::vector<Case>{{{100, 100}, true}, {{149.9F, 119.9F}, true}, {{150, 110}, false},
             {{120, 120}, false}, {{99.9F, 110}, false}}) {
        EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(button, c.point), c.inside)
            << c.point.x << ", " << c.point.y;
    }
    // Scaling grows the box away from its pivot, here the lower-left corner, so it now reaches
    // (200, 140).
    button.SetLocalScale({2, 2, 1});
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(button, {195, 135}))
        << "a scaled element covers more of the screen";
}

TEST_F(RectTransformTest, TheCanvasCoversTheScreenInReferenceUnits)
{
    struct Case {
        int width;
        int height;
        // 0 follows the width and 1 the height; between them the ratios blend as powers. A 1600 ×
        // 600 screen has ratios 2 and 1, so 0.5 gives the square root of 2 and not 1.5.
        float match;
        float expectedScale;
    };
    // Reference 800 × 600.
    const std::vector<Case> cases = {
        {800, 600, 0.0F, 1.0F}, {1600, 1200, 0.5F, 2.0F}, {1600, 600, 0.0F, 2.0F}, {1600, 600, 1.0F, 1.0F},
        {1600, 600, 0.5F, 1.41421356F}, {800, 600, 0.5F, 1.0F}, // only the screen changes
    };
    auto& scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({800, 600});
    for (const Case& c : cases) {
        screen.SetSize(c.width, c.height);
        scaler.SetMatchWidthOrHeight(c.match);
        Canvas::ForceUpdateCanvases(world);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4) << c.width << "x" << c.height << " match " << c.match;
        // World corners are in screen pixels, so they must span the whole screen whatever the
        // scale factor is.
        const auto corners = canvas->GetRectTransform().GetWorldCorners();
        EXPECT_EQ(corners[0].XY(), Vector2(0, 0));
        EXPECT_EQ(corners[2].XY(), Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));
    }
    // A reference side of zero gives no usable ratio to the screen, so it is refused.
    EXPECT_THROW(scaler.SetReferenceResolution({0, 600}), std::invalid_argument);
}

TEST_F(RectTransformTest, TheSafeAreaFitterKeepsInsideTheSafeArea)
{
    GameObject& object = canvas->GetGameObject().CreateChild("Safe");
    auto& rect = object.AddComponent<RectTransform>();
    // Leaves out 40 at the left, right and top but nothing at the bottom, so a mix-up of top and
    // bottom would show.
    screen.SetSafeArea({40, 0, 720, 560});
    object.AddComponent<SafeAreaFitter>();
    Frame();
    auto corners = rect.GetWorldCorners();
    EXPECT_EQ(corners[0].XY(), Vector2(40, 0));
    EXPECT_EQ(corners[2].XY(), Vector2(760, 560));
    object.GetComponent<SafeAreaFitter>()->SetEnabled(false);
    // Read again without a frame in between: switching the fitter off has to restore the rectangle
    // at once.
    corners = rect.GetWorldCorners();
    EXPECT_EQ(corners[2].XY(), Vector2(800, 600)) << "switched off, it covers its parent again";
}

} // namespace
} // namespace Engine::Testing
