#include "ToolkitFixture.h"

#include "engine/math/Mathf.h"
#include "ui_toolkit/RouletteInfiniteScrollBehaviour.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Toolkit::Testing {
namespace {

using Utils::RouletteInfiniteScrollBehaviour;
using State = RouletteInfiniteScrollBehaviour::State;

// A wheel of 3 copies of 4 units, 100 wide: one copy (block) is 400 wide, and the middle copy shows
// while x + Offset lies in (-800, -400].
class RouletteTest : public Engine::Testing::UiFixture {
public:
    static constexpr float Width = 100.0F;
    static constexpr float Block = 400.0F;

    RouletteTest()
    {
        RectTransform& view = Box("Wheel", 100, 200, 300, 100);
        content = &Box(view, "Strip", 0, 0, Width * 12, 100);
        auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        scroll.SetContent(content);
        scroll.SetVertical(false);
        scroll.SetInertia(false);
        scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
        wheel = &view.GetGameObject().AddComponent<RouletteInfiniteScrollBehaviour>();
        wheel->UnitWidth = Width;
        wheel->UnitCount = 12;
        wheel->OnSnapPositionChanged += [this](std::int32_t unit) { reported.push_back(unit); };
    }

    [[nodiscard]] float X() const { return content->LocalPosition().x; }
    void SetX(float x) { content->SetLocalPosition({x, 0.0F, 0.0F}); }

    // Steps until the wheel is back at rest on a unit and has said so, at most `seconds`.
    void RunUntilSettled(float seconds = 120.0F)
    {
        for (float t = 0.0F; t < seconds; t += 0.02F) {
            Frame();
            if (wheel->CurrentState() == State::ScrollToIndex
                && std::abs(X() - wheel->PositionOf(wheel->ScrollTargetIndex())) <= wheel->Threshold) {
                Frame();
                return;
            }
        }
        FAIL() << "the wheel did not come to rest";
    }

    // A drag that moves the content by `perFrame` each frame for `frames` frames.
    void Drag(float perFrame, int frames)
    {
        PointerEventData data;
        wheel->OnBeginDrag(data);
        for (int i = 0; i < frames; ++i) {
            SetX(X() + perFrame);
            Frame();
        }
        wheel->OnEndDrag(data);
    }

    RectTransform* content = nullptr;
    RouletteInfiniteScrollBehaviour* wheel = nullptr;
    std::vector<std::int32_t> reported;
    LogCapture logs;
};

TEST_F(RouletteTest, ItStartsOnUnitZeroOfTheMiddleCopyWithoutReportingIt)
{
    RunUntilSettled();
    EXPECT_NEAR(X(), -Block, wheel->Threshold);
    EXPECT_TRUE(reported.empty()) << "unit 0 counts as reported already";
    wheel->InvalidateCallbackState();
    Frame();
    EXPECT_THAT(reported, ::testing::ElementsAre(0));
}

TEST_F(RouletteTest, ASpinKeepsTheContentInTheMiddleCopy)
{
    struct Case {
        const char* name;
        float speed;
        float offset;
        float startX;
    };
    const std::vector<Case> cases = {
        {"slow, toward higher units", 100.0F, 0.0F, -400.0F},
        {"fast", 9000.0F, 0.0F, -790.0F},
        {"with an offset", 3000.0F, 35.0F, -500.0F},
    };
    for (const Case& c : cases) {
        wheel->Offset = c.offset;
        wheel->InfiniteScrollSpeed = c.speed;
        SetX(c.startX);
        wheel->StartInfiniteScrolling();
        for (int i = 0; i < 200; ++i) {
            Frame();
            const float shifted = X() + c.offset;
            ASSERT_GT(shifted, -2.0F * Block) << c.name << ", frame " << i;
            ASSERT_LE(shifted, -Block) << c.name << ", frame " << i;
        }
    }
    EXPECT_FALSE(wheel->IsScrollRectActive()) << "the spin took the content from the scroll view";

    // Exactly at the copy's edge, a step that does not move leaves it there.
    wheel->InfiniteScrollSpeed = 0.0F;
    wheel->Offset = 0.0F;
    wheel->StartInfiniteScrolling();
    SetX(-Block);
    Frame();
    EXPECT_FLOAT_EQ(X(), -Block);
}

TEST_F(RouletteTest, ItStopsOnTheChosenUnitWhateverTheSpeed)
{
    struct Case {
        float speed;
        std::int32_t unit;
        std::uint32_t seed;
    };
    const std::vector<Case> cases = {{100, 2, 1}, {100, 0, 2}, {800, 3, 3}, {2500, 1, 4}, {9000, 3, 5}, {-600, 2, 6},
        {300, 7, 7}, {300, 0, 8}, {300, 0, 9}};
    for (const Case& c : cases) {
        world.GetRandom().Reseed(c.seed);
        wheel->InfiniteScrollSpeed = c.speed;
        wheel->StartInfiniteScrolling();
        Frames(100);
        int stops = 0;
        reported.clear();
        wheel->InvalidateCallbackState();
        wheel->StopInfiniteScrollingAtTargetIndex(c.unit, [&] { ++stops; });
        // Travel from the request to rest: on to the stop point (within a block), then one more block
        // of braking, and the snap of less than a unit.
        float travelled = 0.0F;
        for (int i = 0; i < 20000 && wheel->CurrentState() != State::ScrollToIndex; ++i) {
            const float before = X();
            Frame();
            float moved = before - X();
            if (moved < -Block / 2.0F) {
                moved += Block;
            }
            travelled += moved;
        }
        RunUntilSettled();
        const std::int32_t expected = c.unit % 4;
        EXPECT_EQ(stops, 1) << "speed " << c.speed << ", unit " << c.unit;
        ASSERT_FALSE(reported.empty()) << "speed " << c.speed;
        EXPECT_EQ(reported.back(), expected) << "speed " << c.speed;
        EXPECT_EQ(wheel->TargetIndex(), expected);
        EXPECT_NEAR(X(), wheel->PositionOf(4 + expected), wheel->Threshold) << "speed " << c.speed;
        EXPECT_LE(travelled, 2.0F * Block + Width) << "speed " << c.speed;
        EXPECT_GT(travelled, 0.5F * Block) << "speed " << c.speed << ": it brakes, it does not halt";
    }
}

TEST_F(RouletteTest, AStopRequestRightAfterThePointStillBrakesOverABlock)
{
    wheel->InfiniteScrollSpeed = 200.0F;
    wheel->StartInfiniteScrolling();
    Frames(200);
    // Ask for the unit that is just going by: its stop point lies at most 0.4 units away.
    const std::int32_t passing = Engine::Mathf::RoundToInt(-X() / Width) % 4;
    wheel->StopInfiniteScrollingAtTargetIndex(passing);
    float travelled = 0.0F;
    while (wheel->CurrentState() != State::ScrollToIndex) {
        travelled += wheel->ScrollSpeed() * 0.02F;
        Frame();
    }
    EXPECT_GT(travelled, Block * 0.9F);
}

TEST_F(RouletteTest, AFlickSnapsWhenSlowAndSpinsOnWhenFast)
{
    RunUntilSettled();
    // 0.1 per frame is 5 units a second: it snaps at once to the nearest unit.
    Drag(-0.1F, 10);
    Frame();
    EXPECT_EQ(wheel->CurrentState(), State::ScrollToIndex);

    // 6 per frame is 300 a second: it spins on, losing a tenth of its speed per second.
    Drag(-6.0F, 10);
    EXPECT_EQ(wheel->CurrentState(), State::FreeSpin);
    EXPECT_NEAR(wheel->ScrollSpeed(), 300.0F, 0.5F);
    Frames(50);
    EXPECT_EQ(wheel->CurrentState(), State::FreeSpin);
    EXPECT_NEAR(wheel->ScrollSpeed(), 300.0F * std::pow(1.0F - 0.1F * 0.02F, 50.0F), 1.0F);
}

TEST_F(RouletteTest, TheAnimationCapsLongFramesButTheDragSpeedDoesNot)
{
    RunUntilSettled();
    wheel->StartInfiniteScrolling();
    world.Step(0.3F);
    EXPECT_NEAR(wheel->ScrollSpeed(), 100.0F * 2.0F * 0.1F, 0.001F) << "as if 0.1 s had passed";

    PointerEventData data;
    wheel->OnBeginDrag(data);
    Frame();
    SetX(X() - 30.0F);
    world.Step(0.3F);
    wheel->OnEndDrag(data);
    EXPECT_NEAR(wheel->ScrollSpeed(), 100.0F, 0.01F) << "30 units in 0.3 s";
}

TEST_F(RouletteTest, ScrollingToAUnitTakesTheNearestCopyAndTheLowerOneOnATie)
{
    RunUntilSettled();
    struct Case {
        float x;
        std::int32_t unit;
        std::int32_t expectedCopy;
    };
    const std::vector<Case> cases = {
        {-400.0F, 1, 5}, // from unit 0 of the middle copy, unit 1 next to it
        {-100.0F, 3, 3}, // from the first copy, its own unit 3
        {-1000.0F, 2, 10}, {-600.0F, 0, 4}, // unit 0 at -400 and -800 are equally far: the lower copy
    };
    for (const Case& c : cases) {
        SetX(c.x);
        wheel->ScrollToTargetIndex(c.unit);
        EXPECT_EQ(wheel->ScrollTargetIndex(), c.expectedCopy) << "from " << c.x << " to unit " << c.unit;
    }
    // Once snapping, the target moves to the middle copy and the content with it, unseen.
    SetX(-1000.0F);
    wheel->ScrollToTargetIndex(2);
    Frame();
    EXPECT_EQ(wheel->ScrollTargetIndex(), 6);
    EXPECT_GT(X(), -800.0F);
    RunUntilSettled();
    EXPECT_EQ(reported.back(), 2);
}

TEST_F(RouletteTest, AWheelWithoutThreeCopiesRefusesToTurn)
{
    GameObject& other = Box("Broken", 0, 0, 10, 10).GetGameObject();
    other.AddComponent<ScrollRect>();
    other.SetActive(false);
    auto& broken = other.AddComponent<RouletteInfiniteScrollBehaviour>();
    broken.UnitCount = 2;
    other.SetActive(true);
    EXPECT_FALSE(broken.IsEnabled());
    EXPECT_THAT(logs.Messages(LogType::Error), ::testing::Contains(::testing::HasSubstr("at least 3")));
    EXPECT_THROW(broken.ScrollToTargetIndex(1), std::logic_error);
}

} // namespace
} // namespace Toolkit::Testing
