/*
 * Drives a scrolling view with simulated finger drags and checks where its content ends up, how
 * fast it moves and what it reports. The fixture builds a masked viewport with taller content and
 * steps one frame before each test body. A drag injects one finger position per frame, each frame
 * lasting 0.02 seconds, and the tests then read the content's anchored y. That y grows as the
 * finger moves up, so the order of drags, frames and readings decides the expected numbers.
 */
#include "UiFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::Testing {
namespace {

// A 200 × 200 viewport at (100, 100) over a 200 × 600 list that scrolls up and down. At rest the list's
// top is at the viewport's top (anchored y 0); scrolled to the end its anchored y is 400.
class ScrollRectTest : public UiFixture {
public:
    ScrollRectTest()
    {
        RectTransform& viewport = Box("View", 100, 100, 200, 200);
        viewport.GetGameObject().AddComponent<Image>();
        viewport.GetGameObject().AddComponent<RectMask2D>();
        content = &Box(viewport, "Content", 0, 0, 200, 600);
        // Box anchors at the lower left, so anchors and pivot are moved to the top left. That
        // makes the anchored y the distance scrolled, from 0 to 600 - 200 = 400.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition(Vector2::zero);
        scroll = &viewport.GetGameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->OnValueChanged().AddListener([this](Vector2 position) { positions.push_back(position); });
        Frame();
    }
    [[nodiscard]] float Y() const { return content->AnchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> positions;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerFromWhereTheDragBegan)
{
    // Press at 150, then 10-pixel steps: the drag begins at 160 and the list follows from there.
    FingerDrag({200, 150}, {230, 200}, 5, false);
    EXPECT_FLOAT_EQ(Y(), 40.0F);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0F) << "it does not move across";
    EXPECT_FALSE(positions.empty());
    EXPECT_TRUE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, PastTheEdgeItStretchesAndSpringsBack)
{
    // Seven steps of 20 pixels pull down a list that is already at its top, so the whole movement
    // is stretch. The finger stays down so that the stretch can be read before the release.
    FingerDrag({200, 250}, {200, 110}, 7, false);
    const float stretched = Y();
    EXPECT_LT(stretched, 0.0F);
    EXPECT_GT(stretched, -130.0F) << "a rubber band follows less than the finger";
    // FingerDrag presses with finger 1, so the lift must name the same finger.
    input.InjectFingerUp(1, {200, 110});
    Frame();
    Frames(60);
    EXPECT_NEAR(Y(), 0.0F, 0.5F);
    EXPECT_EQ(scroll->Velocity(), Vector2::zero);
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDown)
{
    // Four steps of 20 pixels in 0.02 seconds each move the finger at 1000 pixels per second. The
    // drag includes the lift and one more frame, so the position read next is already one frame
    // past the release.
    FingerDrag({200, 120}, {200, 200}, 4);
    const float released = Y();
    std::vector<float> speeds;
    for (int i = 0; i < 5; ++i) {
        Frame();
        speeds.push_back(scroll->Velocity().y);
    }
    EXPECT_GT(Y(), released + 10.0F) << "it went on after the finger left";
    // Each speed must be below the one before and still point upwards; a constant glide or an
    // early stop fails.
    for (std::size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_LT(speeds[i], speeds[i - 1]);
        EXPECT_GT(speeds[i], 0.0F);
    }
    // 400 frames are 8 seconds, by which time glide and spring must both have ended with a
    // velocity of exactly zero.
    Frames(400);
    EXPECT_LE(Y(), 400.0F + 0.5F) << "the spring brings it back within the end";
    EXPECT_EQ(scroll->Velocity(), Vector2::zero);
}

TEST_F(ScrollRectTest, WithoutInertiaItStopsWithTheFinger)
{
    scroll->SetInertia(false);
    FingerDrag({200, 120}, {200, 200}, 4);
    const float released = Y();
    Frames(5);
    EXPECT_FLOAT_EQ(Y(), released);
}

TEST_F(ScrollRectTest, ClampedItNeverLeavesTheContent)
{
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    FingerDrag({200, 250}, {200, 110}, 7);
    EXPECT_FLOAT_EQ(Y(), 0.0F);
    // Each drag moves up 180 pixels, of which the first 20-pixel step only starts the drag. That
    // leaves about 160, so three drags ask for about 480 and run into the end at 400.
    FingerDrag({200, 110}, {200, 290}, 9);
    FingerDrag({200, 110}, {200, 290}, 9);
    FingerDrag({200, 110}, {200, 290}, 9);
    Frames(200);
    EXPECT_FLOAT_EQ(Y(), 400.0F);
}

TEST_F(ScrollRectTest, DisabledItLeavesTheContentAlone)
{
    scroll->SetEnabled(false);
    FingerDrag({200, 150}, {200, 250}, 5);
    EXPECT_FLOAT_EQ(Y(), 0.0F);
    // Helpers move the content themselves while the view is off, and it stays where they put it.
    content->SetAnchoredPosition({0, 123});
    Frames(3);
    EXPECT_FLOAT_EQ(Y(), 123.0F);
    scroll->SetEnabled(true);
    // The drag has to start from 123, where the content was put. Resumed from an old position of
    // 0, it would end well short of 123.
    FingerDrag({200, 150}, {200, 200}, 5);
    EXPECT_GT(Y(), 123.0F);
}

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheBottomToTheTop)
{
    // The value is 1 at the top and 0 at the end, so y is (1 - value) * 400, and 0.25 gives 300.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0F);
    scroll->SetVerticalNormalizedPosition(0.0F);
    EXPECT_FLOAT_EQ(Y(), 400.0F);
    scroll->SetVerticalNormalizedPosition(0.25F);
    EXPECT_FLOAT_EQ(Y(), 300.0F);
    // Drops what was reported so far, so that the next frame's single report can be counted.
    positions.clear();
    Frame();
    ASSERT_EQ(positions.size(), 1U);
    EXPECT_FLOAT_EQ(positions[0].y, 0.25F);
    Frame();
    EXPECT_EQ(positions.size(), 1U) << "nothing moved, nothing reported";
}

TEST_F(ScrollRectTest, TheMaskCutsTheListAndWhatThePointerCanHit)
{
    // The item reaches from 150 down to 50 on the screen, half below the viewport's bottom at 100;
    // pressing that half presses nothing.
    auto& item = Box(*content, "Item", 0, 0, 200, 100);
    item.SetAnchors({0, 1}, {0, 1});
    item.SetPivot({0, 1});
    // The content's top is at 300 on the screen, so 150 below it puts the item's top at 150.
    item.SetAnchoredPosition({0, -150});
    item.GetGameObject().AddComponent<Image>();
    auto* system = EventSystem::Current(world);
    const auto inside = system->RaycastAll({150, 125});
    const auto outside = system->RaycastAll({150, 75});
    // At y 125 the viewport's image lies under the point too, so the item must come first. At y 75
    // that image does not reach either, so the result is empty.
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside.front().gameObject.Get(), &item.GetGameObject());
    EXPECT_TRUE(outside.empty());
}

} // namespace
} // namespace Engine::Testing
