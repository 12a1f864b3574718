/*
 * Checks a pager that eases its content onto pages spaced UnitSize apart, in a world stepped frame
 * by frame. The tests give it a page either through SetTargetIndex or through a simulated drag,
 * then read the content's local position, the target index and the units collected from the change
 * event. The scroll direction picks the axis and the sign: page 2 rests at x = -600 by default,
 * while page 1 rests at y = +300 for BottomToTop.
 */
#include "ToolkitFixture.h"

#include "ui_toolkit/SnapToScroll.h"

#include <gmock/gmock.h>

namespace Toolkit::Testing {
namespace {

using Utils::SnapToScroll;
using Direction = Engine::ScrollbarDirection;

// A pager of 5 pages 300 wide (or high).
class SnapToScrollTest : public Engine::Testing::UiFixture {
public:
    // The strip is 1500 wide, which is 5 pages of 300. Inertia is off and movement unrestricted so
    // that the scroll view adds no glide or pull-back of its own to the positions the tests set
    // and measure.
    SnapToScrollTest()
    {
        RectTransform& view = Box("Pager", 100, 100, 300, 300);
        content = &Box(view, "Pages", 0, 0, 1500, 300);
        auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        scroll.SetContent(content);
        scroll.SetInertia(false);
        scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
        pager = &view.GetGameObject().AddComponent<SnapToScroll>();
        pager->UnitSize = 300.0F;
        pager->OnSnapPositionChanged += [this](std::int32_t unit) { reported.push_back(unit); };
    }

    // No frame runs between the start and the end of the drag, so the page picked depends on the
    // position set here and not on any easing.
    void Release(float x, float y)
    {
        PointerEventData data;
        pager->OnBeginDrag(data);
        content->SetLocalPosition({x, y, 0.0F});
        pager->OnEndDrag(data);
    }

    RectTransform* content = nullptr;
    SnapToScroll* pager = nullptr;
    std::vector<std::int32_t> reported;
};

TEST_F(SnapToScrollTest, TheContentEasesToItsPageAndSaysSoOnce)
{
    pager->SetTargetIndex(2);
    Frame();
    const float x = content->LocalPosition().x;
    EXPECT_LT(x, 0.0F);
    EXPECT_GT(x, -600.0F) << "it eases rather than jumps";
    Frames(100);
    EXPECT_NEAR(content->LocalPosition().x, -600.0F, pager->Threshold);
    EXPECT_THAT(reported, ::testing::ElementsAre(2));

    pager->SetTargetIndex(0);
    Frames(100);
    EXPECT_THAT(reported, ::testing::ElementsAre(2, 0));
    // No frame runs before the next check, so the clamped index must be readable straight after
    // the call.
    pager->SetTargetIndex(99);
    EXPECT_EQ(pager->TargetIndex(), 4) << "clamped to the last page";
    pager->SetTargetIndex(-3);
    EXPECT_EQ(pager->TargetIndex(), 0);
}

TEST_F(SnapToScrollTest, ItHoldsStillWhileDraggedAndPicksTheNearestPageOnRelease)
{
    PointerEventData data;
    pager->OnBeginDrag(data);
    content->SetLocalPosition({-500.0F, 0.0F, 0.0F});
    Frames(10);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, -500.0F) << "the finger has the content";
    pager->OnEndDrag(data);
    EXPECT_EQ(pager->TargetIndex(), 2) << "-500 is nearer -600 than -300";

    struct Case {
        Direction direction;
        float x, y, offset;
        std::int32_t page;
    };
    // The page is the distance moved, less the offset, over 300 and rounded: 1000 / 300 = 3.33
    // gives 3, 200 / 300 = 0.67 gives 1, and (750 - 150) / 300 = 2 gives 2.
    const std::vector<Case> cases = {
        {Direction::LeftToRight, -450.0F, 0.0F, 0.0F, 2}, // 1.5 goes to the even page
        {Direction::LeftToRight, -1000.0F, 0.0F, 0.0F, 3},
        {Direction::LeftToRight, 200.0F, 0.0F, 0.0F, 1}, // pulled past the start: the magnitude counts
        {Direction::RightToLeft, 620.0F, 0.0F, 0.0F, 2},
        {Direction::TopToBottom, 0.0F, -900.0F, 0.0F, 3},
        {Direction::BottomToTop, 0.0F, 890.0F, 0.0F, 3},
        // Released exactly on page 3's place (U × 3 − O = 840), but the nearest-page rule inverts
        // U × i + O: it picks 3 − 2 × 60 / 300 = 2.6, so page 3.
        {Direction::RightToLeft, 840.0F, 0.0F, 60.0F, 3},
        // With O = 150 the same rule lands on page 2 from page 3's place.
        {Direction::RightToLeft, 750.0F, 0.0F, 150.0F, 2},
    };
    for (const Case& c : cases) {
        // The cases share one pager, so each sets both direction and offset, and does so before
        // the release that picks the page.
        pager->ScrollDirection = c.direction;
        pager->Offset = c.offset;
        Release(c.x, c.y);
        EXPECT_EQ(pager->TargetIndex(), c.page) << "released at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(SnapToScrollTest, VerticalPagersMoveAlongY)
{
    pager->ScrollDirection = Direction::BottomToTop;
    pager->SetTargetIndex(1);
    Frames(100);
    EXPECT_NEAR(content->LocalPosition().y, 300.0F, pager->Threshold);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, 0.0F);
}

TEST_F(SnapToScrollTest, AnUnknownDirectionIsRefused)
{
    // The cast makes a value outside the four directions. Both the per-frame update and the drag
    // path have to reject it.
    pager->ScrollDirection = static_cast<Direction>(7);
    EXPECT_THROW(pager->Update(), std::out_of_range);
    EXPECT_THROW(Release(0.0F, 0.0F), std::out_of_range);
}

} // namespace
} // namespace Toolkit::Testing
