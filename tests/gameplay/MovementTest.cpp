/*
 * Tests the runner's movement and the controls that command it. RunnerTest calls MoveBehaviour
 * directly and, after fixed steps of the world, reads its position, sorting order, animator state
 * and log. ControlsTest injects keys, controller input, mouse presses and fingers into an Input
 * service, steps the world so the control sees them, and compares what a Journal receiver wrote
 * down. Input takes effect only through a step, so the number of steps between down and up is part
 * of what several tests expect. Both fixtures set fields on inactive objects and activate them
 * afterwards.
 */
#include "gameplay/KeyboardMovementControl.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/OnScreenMovementControl.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gestures/InputGestures.h"
#include "gestures/SwipeGesture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::ControllerAxis;
using Engine::ControllerButton;
using Engine::KeyCode;
using Engine::Vector2;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Seconds per frame. The expected values count on one physics step per frame, so changing this
// changes the row approach and the jump heights below.
constexpr float Step = 0.02F;

// Owns a world with one runner, at z 0.5 on ground height 0.5, with bounds 0 to 5 in z. The raw
// pointers refer to components owned by the world and live as long as it does.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest()
    {
        Engine::GameObject& object = world.CreateGameObject("Runner");
        // Kept inactive until the bounds, speeds and starting row are set, so the runner does not
        // wake with defaults.
        object.SetActive(false);
        object.GetTransform().SetPosition({1.0F, 0.5F, 0.5F});
        sortingGroup = &object.AddComponent<Engine::SortingGroup>();
        animator = &object.AddComponent<Engine::Animator>();
        animator->SetRuntimeAnimatorController(Controller());
        mover = &object.AddComponent<MoveBehaviour>();
        mover->MinBounds = {0.0F, 0.0F, 0.0F};
        mover->MaxBounds = {0.0F, 0.0F, 5.0F};
        mover->VerticalVelocity = 10.0F; // with 0.02 s steps, a fifth of the way per step
        mover->JumpHeight = 2.0F;
        mover->JumpTime = 0.4F;
        mover->StartingRow = 2;
        object.SetActive(true);
    }

    // Run, Idle and Jump are triggers that lead to their state from any state. Died is a plain
    // bool with no transition, so a test of dying must read the parameter and not the state name.
    static std::shared_ptr<Engine::AnimatorController> Controller()
    {
        using Mode = Engine::AnimatorConditionMode;
        auto controller = std::make_shared<Engine::AnimatorController>("Runner");
        for (const char* trigger : {"Run", "Idle", "Jump"}) {
            controller->AddParameter(trigger, Engine::AnimatorControllerParameterType::Trigger);
        }
        controller->AddParameter("Died", Engine::AnimatorControllerParameterType::Bool);
        for (const char* state : {"Idle", "Run", "Jump"}) {
            auto clip = std::make_shared<Engine::AnimationClip>(state);
            clip->SetLength(1.0F);
            controller->AddState(state, clip);
        }
        controller->AddAnyStateTransition("Run", {{Mode::If, "Run"}});
        controller->AddAnyStateTransition("Idle", {{Mode::If, "Idle"}});
        controller->AddAnyStateTransition("Jump", {{Mode::If, "Jump"}});
        return controller;
    }

    [[nodiscard]] std::string AnimatorState() const
    {
        // Advancing by no time lets a trigger that was just set take its transition, so the state
        // can be read without a world step that would also move the runner.
        animator->Advance(0.0F);
        return animator->GetCurrentAnimatorStateInfo(0).name;
    }
    [[nodiscard]] float Z() const { return mover->GetTransform().LocalPosition().z; }
    [[nodiscard]] float Y() const { return mover->GetTransform().Position().y; }
    void FixedSteps(int count)
    {
        for (int i = 0; i < count; ++i) {
            world.Step(Step);
        }
    }

    Engine::World world;
    Engine::SortingGroup* sortingGroup = nullptr;
    Engine::Animator* animator = nullptr;
    MoveBehaviour* mover = nullptr;
};

TEST_F(RunnerTest, RowCentresDivideTheBoundsEvenly)
{
    struct Case {
        const char* name;
        float minZ;
        float maxZ;
        std::int32_t rows;
        std::vector<float> centres;
    };
    // A centre is min + (row + 0.5) * (max - min) / rows. For two rows over -1..3 a row is 2 deep,
    // giving -1 + 1 = 0 and -1 + 3 = 2. Row 0 has the smallest z.
    for (const Case& c : {Case{"five rows over 0..5", 0.0F, 5.0F, 5, {0.5F, 1.5F, 2.5F, 3.5F, 4.5F}},
             Case{"two rows over -1..3", -1.0F, 3.0F, 2, {0.0F, 2.0F}}}) {
        mover->MinBounds.z = c.minZ;
        mover->MaxBounds.z = c.maxZ;
        mover->SetRowCount(c.rows);
        for (std::int32_t row = 0; row < c.rows; ++row) {
            EXPECT_FLOAT_EQ(mover->GetRowCenterPositionZ(row), c.centres[static_cast<std::size_t>(row)]) << c.name;
        }
    }
}

TEST_F(RunnerTest, RowsChangeWithinTheGridAndSortNearerRowsInFront)
{
    struct Case {
        const char* name;
        std::function<void(MoveBehaviour&)> moves;
        std::int32_t row;
        int order;
    };
    // The cases run in sequence on the same runner, so each starts in the row where the last one
    // ended and their order matters. The sorting order is 2 * (4 - row): 4 in row 2, 0 in row 4
    // and 8 in row 0.
    const std::vector<Case> cases{
        {"run goes to the starting row", [](MoveBehaviour& m) { m.OnRun(); }, 2, 4},
        {"up twice reaches the top row", [](MoveBehaviour& m) { m.OnUp(), m.OnUp(); }, 4, 0},
        {"up in the top row changes nothing", [](MoveBehaviour& m) { m.OnUp(); }, 4, 0},
        {"down to the nearest row", [](MoveBehaviour& m) { m.OnDown(), m.OnDown(), m.OnDown(), m.OnDown(); }, 0, 8},
        {"down in row 0 changes nothing", [](MoveBehaviour& m) { m.OnDown(); }, 0, 8},
    };
    for (const Case& c : cases) {
        c.moves(*mover);
        EXPECT_EQ(mover->CurrentRow(), c.row) << c.name;
        EXPECT_EQ(sortingGroup->SortingOrder(), c.order) << c.name;
    }
    // The value 42 is one the runner would not set itself, so a refused move that still wrote the
    // order would show.
    sortingGroup->SetSortingOrder(42);
    mover->OnDown();
    EXPECT_EQ(sortingGroup->SortingOrder(), 42) << "a refused move leaves the sorting order alone";
}

TEST_F(RunnerTest, RowChangeApproachesTheCentreAFifthPerStepAndThenRests)
{
    mover->OnRun(); // row 2, centre 2.5; the runner stands at 0.5
    world.Step(Step);
    float remaining = 2.5F - Z();
    // The distance is 2.5 - 0.5 = 2 and a step covers 10 * 0.02 = 0.2 of it, leaving 1.6. The next
    // steps leave 1.28, then 1.024, and so on.
    EXPECT_NEAR(remaining, 2.0F * 0.8F, 1e-5F);
    int steps = 1;
    // The limit only stops the loop if the runner never rests. Coming within 0.0005 takes about 38
    // steps, as 2 * 0.8^38 is about 0.0004.
    while (steps < 200) {
        const float before = Z();
        world.Step(Step);
        ++steps;
        const double moved = std::abs(static_cast<double>(Z() - before));
        // Exact zero is meant: the runner stops by skipping the move, not by making ever smaller
        // ones. It therefore rests slightly short of the centre, and the position must stay bit
        // for bit the same afterwards.
        if (moved == 0.0) {
            // It stopped because the next step would have been at most the threshold.
            EXPECT_LE(std::abs(0.2 * (2.5 - static_cast<double>(before))), MoveBehaviour::MinRowStep + 1e-7);
            break;
        }
        EXPECT_NEAR(static_cast<double>(2.5F - Z()), 0.8 * static_cast<double>(remaining), 1e-5) << "step " << steps;
        remaining = 2.5F - Z();
    }
    EXPECT_LT(steps, 200) << "the runner comes to rest";
    const float rest = Z();
    FixedSteps(10);
    EXPECT_EQ(Z(), rest);
    EXPECT_NEAR(rest, 2.5F, 0.0005F);
}

TEST_F(RunnerTest, JumpFollowsAHalfSineAndLandsOnTheGround)
{
    // The first step finds the jump clock at 0 and evaluates the arc at sin(pi), about 0; the next puts
    // the runner back on the ground exactly.
    world.Step(Step);
    EXPECT_NEAR(Y(), 0.5F, 1e-6F);
    world.Step(Step);
    ASSERT_EQ(Y(), 0.5F);
    // Capturing starts only now, so the count at the end covers just the messages since the jump.
    Engine::LogCapture capture;
    mover->OnJump();
    EXPECT_EQ(AnimatorState(), "Jump");
    EXPECT_TRUE(capture.Contains("onDashExit"));
    EXPECT_FALSE(mover->IsDashing());
    std::vector<float> heights;
    // Twenty steps of 0.02 s fill the 0.4 s jump. Index 20 is the step that evaluates the arc at
    // its end, and index 21 the one that sets the ground height.
    for (int i = 0; i < 22; ++i) {
        world.Step(Step);
        heights.push_back(Y() - 0.5F);
        if (i == 5) {
            // Index 5 is a quarter of the way, at height 2 * sin(pi / 4) = 1.41. A restart here
            // would move the top away from index 10 and log a second message.
            mover->OnJump(); // under way: ignored
        }
    }
    EXPECT_NEAR(heights[0], 0.0F, 1e-5F) << "height 0 at the first step";
    EXPECT_NEAR(heights[10], 2.0F, 1e-4F) << "the top in the middle of 0.4 s";
    for (int i = 0; i < 20; ++i) {
        const float expected = 2.0F * std::sin(static_cast<float>(i) * 0.02F / 0.4F * 3.1415927F);
        EXPECT_NEAR(heights[static_cast<std::size_t>(i)], expected, 1e-4F) << "step " << i;
    }
    EXPECT_NEAR(heights[20], 0.0F, 1e-4F) << "about the ground at the end";
    EXPECT_EQ(heights[21], 0.0F) << "exactly on the ground the step after";
    EXPECT_EQ(capture.Count(Engine::LogType::Log), 1U) << "the second jump was ignored";
}

TEST_F(RunnerTest, AJumpStartsWhenTheClockIsExactlyZero)
{
    // Before its first step the runner's jump clock is exactly 0.
    mover->OnJump();
    // Two steps are needed, because the first evaluates the arc at time 0 and leaves the runner at
    // ground height. The second gives 2 * sin(pi * 0.02 / 0.4), about 0.31 above it.
    world.Step(Step);
    world.Step(Step);
    EXPECT_GT(Y(), 0.5F);
}

TEST_F(RunnerTest, ANonPositiveJumpTimeKeepsTheRunnerOnTheGround)
{
    // The arc takes the elapsed time as a share of the jump time, and that share has no value for
    // a jump time of 0. The position must stay a number and on the ground.
    mover->JumpTime = 0.0F;
    world.Step(Step);
    mover->OnJump();
    FixedSteps(3);
    EXPECT_FLOAT_EQ(Y(), 0.5F);
    EXPECT_FALSE(std::isnan(mover->GetTransform().Position().x));
}

TEST_F(RunnerTest, RunIdleAndDieDriveTheAnimator)
{
    Engine::LogCapture capture;
    mover->OnDie();
    EXPECT_TRUE(capture.Contains("ANIMATOR SET DIED TRUE"));
    EXPECT_TRUE(animator->GetBool("Died"));
    // Running again has to clear Died, which OnDie left true.
    mover->OnRun();
    EXPECT_FALSE(animator->GetBool("Died"));
    EXPECT_EQ(AnimatorState(), "Run");
    mover->OnIdle();
    EXPECT_EQ(AnimatorState(), "Idle");
}

// A receiver that writes down what it is told.
class Journal final : public Moveable {
public:
    void OnRun() override { lines.emplace_back("run"); }
    void OnIdle() override { lines.emplace_back("idle"); }
    void OnJump() override { lines.emplace_back("jump"); }
    void OnDash() override { lines.emplace_back("dash"); }
    void OnDown() override { lines.emplace_back("down"); }
    void OnUp() override { lines.emplace_back("up"); }
    // Grows in call order until a test clears it, so commands from earlier steps stay in the list.
    std::vector<std::string> lines;
};

// Gives each test a world, an attached Input and a Journal that stands in for the runner. Controls
// and screen areas are added by the tests through Control and Area.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest()
    {
        // Screen and window have the same size, so a window position and a screen pixel are the
        // same numbers.
        input.SetScreenSize(1000, 500);
        input.SetWindowSize(1000, 500);
        input.Attach(world);
        world.SetService(&input);
        journal = &world.CreateGameObject("Runner").AddComponent<Journal>();
    }
    // Members are destroyed in reverse order, so input goes before world. Taking the service out
    // first keeps the world from holding a pointer to a dead Input while it is torn down.
    ~ControlsTest() override { world.SetService<Engine::Input>(nullptr); }

    // Makes a control that already has its Receiver when it becomes active. Fields a test sets on
    // the returned control come after that moment but before the next step.
    template <typename T>
    T& Control()
    {
        Engine::GameObject& object = world.CreateGameObject("Controls");
        object.SetActive(false);
        T& control = object.AddComponent<T>();
        control.Receiver = *journal;
        object.SetActive(true);
        return control;
    }

    // Makes a rectangle whose lower left corner is at x, y in pixels, since anchors and pivot are
    // zero. The canvas is made on first use and shared. An area has no Image, so it does not count
    // as interface unless the test adds one.
    Engine::RectTransform& Area(const std::string& name, float x, float y, float width, float height)
    {
        if (canvas == nullptr) {
            Engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
            canvasObject.AddComponent<Engine::RectTransform>();
            canvas = &canvasObject.AddComponent<Engine::Canvas>();
        }
        Engine::GameObject& object = canvas->GetGameObject().CreateChild(name);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchors(Vector2::zero, Vector2::zero);
        rect.SetPivot(Vector2::zero);
        rect.SetSizeDelta({width, height});
        rect.SetAnchoredPosition({x, y});
        // Brings the layout up to date at once, so the rectangle can be hit on the very next step.
        Engine::Canvas::ForceUpdateCanvases(world);
        return rect;
    }

    // Presses and releases a key with a step after each, and returns the commands of both frames.
    // A command sent on release, or sent twice, would therefore show up too.
    std::vector<std::string> Tap(KeyCode key)
    {
        journal->lines.clear();
        input.InjectKeyDown(key);
        world.Step(Step);
        input.InjectKeyUp(key);
        world.Step(Step);
        return journal->lines;
    }

    Engine::World world;
    Engine::Input input;
    Journal* journal = nullptr;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, KeysSendTheirCommands)
{
    Control<KeyboardMovementControl>();
    struct Case {
        KeyCode key;
        std::vector<std::string> commands;
    };
    // Not every similar key counts: KeypadEnter runs but Return does nothing, and LeftArrow jumps
    // while A does nothing.
    const std::vector<Case> cases{{KeyCode::Space, {"jump"}}, {KeyCode::KeypadEnter, {"run"}},
        {KeyCode::Delete, {"idle"}}, {KeyCode::DownArrow, {"down"}}, {KeyCode::S, {"down"}}, {KeyCode::UpArrow, {"up"}},
        {KeyCode::W, {"up"}}, {KeyCode::LeftArrow, {"jump"}}, {KeyCode::RightArrow, {"dash"}}, {KeyCode::Return, {}},
        {KeyCode::A, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Tap(c.key), c.commands) << "key " << static_cast<int>(c.key);
    }
}

TEST_F(ControlsTest, SeveralKeysInOneFrameSendInTheFixedOrder)
{
    Control<KeyboardMovementControl>();
    // The keys go down in an order different from the expected commands, so the result can only
    // come from the order in which the control checks them.
    for (KeyCode key : {KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::Space, KeyCode::DownArrow}) {
        input.InjectKeyDown(key);
    }
    world.Step(Step);
    EXPECT_THAT(journal->lines, ElementsAre("jump", "down", "up", "dash"));
}

TEST_F(ControlsTest, AControllerChangesRowsAndJumps)
{
    Control<KeyboardMovementControl>();
    input.InjectControllerAdded(1);
    world.Step(Step);
    // A full press with a step after each change, so the next press starts from a released button.
    const auto press = [&](ControllerButton button) {
        input.InjectControllerButton(1, button, true);
        world.Step(Step);
        input.InjectControllerButton(1, button, false);
        world.Step(Step);
    };
    press(ControllerButton::DpadUp);
    press(ControllerButton::DpadDown);
    press(ControllerButton::A);
    // A positive LeftY means down. The stick stays at 0.9 for two steps but gives a single
    // command, so only the move away from rest counts.
    input.InjectControllerAxis(1, ControllerAxis::LeftY, 0.9F);
    world.Step(Step);
    world.Step(Step);
    EXPECT_THAT(journal->lines, ElementsAre("up", "down", "jump", "down")) << "a held stick moves one row";
}

TEST_F(ControlsTest, WithoutAReceiverKeysDoNothing)
{
    Engine::GameObject& object = world.CreateGameObject("Controls");
    // Added directly and not through Control, since that would set the Receiver.
    object.AddComponent<KeyboardMovementControl>();
    EXPECT_THAT(Tap(KeyCode::Space), IsEmpty());
}

TEST_F(ControlsTest, PointerPressesOnTheUpAndDownAreas)
{
    auto& control = Control<OnScreenMovementControl>();
    control.MoveUpArea = Area("Up", 0, 300, 100, 100);
    control.MoveDownArea = Area("Down", 0, 100, 100, 100);
    Engine::LogCapture capture;
    // The points lie in the up area, in the down area and outside both. The last one still logs
    // its position but sends no command.
    for (const Vector2 at : {Vector2(50, 350), Vector2(50, 150), Vector2(500, 250)}) {
        input.InjectMouseButtonDown(0, at);
        world.Step(Step);
        input.InjectMouseButtonUp(0, at);
        world.Step(Step);
    }
    EXPECT_THAT(journal->lines, ElementsAre("up", "down"));
    EXPECT_THAT(capture.Messages(),
        ElementsAre("Mouse button down at (50.00, 350.00, 0.00)", "up", "Mouse button down at (50.00, 150.00, 0.00)",
            "down", "Mouse button down at (500.00, 250.00, 0.00)"));
}

TEST_F(ControlsTest, FingersOnTheJumpAreaJumpEveryStepAndWinOverTheDashArea)
{
    auto& control = Control<OnScreenMovementControl>();
    control.JumpArea = Area("Jump", 500, 0, 500, 500);
    control.DashArea = Area("Dash", 700, 0, 300, 500);
    // x 800 lies in the jump area, 500 to 1000, and also in the dash area, 700 to 1000. Dash must
    // not appear at all.
    input.InjectFingerDown(1, {800, 100});
    world.Step(Step);
    world.Step(Step);
    EXPECT_THAT(journal->lines, ElementsAre("jump", "jump")) << "held, and also on the dash area";
    input.InjectFingerUp(1, {800, 100});
    world.Step(Step);
    EXPECT_THAT(journal->lines, ElementsAre("jump", "jump", "jump")) << "a lifted finger counts in its last frame";
    // One more step lets the lifted finger disappear, so nothing of it can reach the cleared list.
    world.Step(Step);
    journal->lines.clear();
    input.InjectFingerDown(2, {100, 100});
    world.Step(Step);
    world.Step(Step);
    EXPECT_THAT(journal->lines, IsEmpty()) << "a finger outside both areas";
}

TEST_F(ControlsTest, SwipesChangeRowsOnlyWhenTheyStartNearTheLeftEdge)
{
    Engine::GameObject& driver = world.CreateGameObject("InputGestures");
    auto& gestures = driver.AddComponent<Corvane::InputGestures::InputGestures>();
    auto& control = Control<OnScreenMovementControl>();
    control.Gestures = gestures;
    control.SwipeAreaSizeInPercents = 0.3F; // 300 of the 1000 pixels
    // The control hooks up its two swipe recognisers during this step, so it must come before the
    // first finger.
    world.Step(Step);
    ASSERT_EQ(gestures.Gestures().size(), 2U);
    struct Case {
        const char* name;
        Vector2 from;
        Vector2 to;
        std::vector<std::string> commands;
    };
    // The area ends at 0.3 * 1000 = 300, so a start at x 290 counts and one at 400 does not. The
    // last two cases start inside it and fail for other reasons: 10 pixels are too short, and a
    // sideways move has no row.
    const std::vector<Case> cases{
        {"up from the left", {100, 100}, {100, 300}, {"up"}},
        {"down from the left", {290, 400}, {290, 150}, {"down"}},
        {"up from the middle", {400, 100}, {400, 300}, {}},
        {"a short twitch", {100, 100}, {100, 110}, {}},
        {"sideways", {100, 100}, {300, 100}, {}},
    };
    for (const Case& c : cases) {
        journal->lines.clear();
        input.InjectFingerDown(7, c.from);
        world.Step(Step);
        // The finger travels in four equal parts, one per step, so the recogniser sees a movement
        // and not a single leap. From 100 to 300 it passes 150, 200 and 250.
        for (int i = 1; i <= 4; ++i) {
            input.InjectFingerMove(7, c.from + (c.to - c.from) * (static_cast<float>(i) / 4.0F));
            world.Step(Step);
        }
        input.InjectFingerUp(7, c.to);
        world.Step(Step);
        world.Step(Step);
        EXPECT_EQ(journal->lines, c.commands) << c.name;
    }
}

// The areas lie under the interface: a press meant for a header button or a screen must not also move
// the runner, wherever the finger goes after it came down.
TEST_F(ControlsTest, PressesThatLandOnInterfaceReachNoArea)
{
    // This test needs an EventSystem, since whether a press lands on interface is the point of it.
    world.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
    auto& gestures = world.CreateGameObject("InputGestures").AddComponent<Corvane::InputGestures::InputGestures>();
    auto& control = Control<OnScreenMovementControl>();
    control.Gestures = gestures;
    control.SwipeAreaSizeInPercents = 0.3F;
    control.JumpArea = Area("Jump", 500, 0, 500, 500);
    control.MoveUpArea = Area("Up", 0, 300, 100, 100);
    // A header bar across the top of both the jump area and the swipe area.
    Area("Header", 0, 420, 1000, 80).GetGameObject().AddComponent<Engine::Image>();
    world.Step(Step);

    // A touch lasts six steps with the finger present: one for the landing, four for the moves and
    // one for the lift. The seventh lets it vanish before the next case.
    const auto finger = [this](Vector2 from, Vector2 to) {
        input.InjectFingerDown(1, from);
        world.Step(Step);
        for (int i = 1; i <= 4; ++i) {
            input.InjectFingerMove(1, from + (to - from) * (static_cast<float>(i) / 4.0F));
            world.Step(Step);
        }
        input.InjectFingerUp(1, to);
        world.Step(Step);
        world.Step(Step);
    };
    struct Case {
        const char* what;
        std::function<void()> press;
        std::vector<std::string> commands;
    };
    const std::vector<Case> cases{
        {"a tap on the jump area below the header",
            [&] {
                // One jump for each of those six steps, which shows that an area without an Image
                // over it still receives the finger.
                finger({800, 200}, {800, 200});
            },
            {"jump", "jump", "jump", "jump", "jump", "jump"}},
        {"a tap on the header over the jump area",
            [&] {
                finger({800, 460}, {800, 460});
            },
            {}},
        {"a finger from the header slid onto the jump area",
            [&] {
                // The finger leaves the header, which begins at y 420, and ends on open jump area.
                // It still gives nothing, because the place where it came down decides for the
                // whole touch.
                finger({800, 460}, {800, 100});
            },
            {}},
        {"a swipe from the header near the left edge",
            [&] {
                finger({100, 490}, {100, 200});
            },
            {}},
        {"the same swipe from below the header",
            [&] {
                // Same x and same length of 290 as the swipe before, but starting at y 400, below
                // the header. Only the starting point makes the difference.
                finger({100, 400}, {100, 110});
            },
            {"down"}},
        {"a mouse press on a screen over the up area",
            [&] {
                Engine::GameObject& screen = Area("Screen", 0, 0, 1000, 500).GetGameObject();
                screen.AddComponent<Engine::Image>();
                input.InjectMouseButtonDown(0, {50, 350});
                world.Step(Step);
                input.InjectMouseButtonUp(0, {50, 350});
                world.Step(Step);
                // Removed at once because it covers the whole canvas. Left in place, it would
                // block the last case as well and hide whether the capture had any effect.
                world.DestroyImmediate(screen);
            },
            {}},
        {"a finger that came down while a panel held the input",
            [&] {
                // Only the address matters: it identifies the holder, so capture and release must
                // be given the same one.
                const int owner = 0;
                input.Capture(&owner);
                input.InjectFingerDown(1, {800, 200});
                world.Step(Step);
                input.ReleaseCapture(&owner);
                // The capture has ended and the finger is still down on the jump area for these
                // steps, yet it must stay ignored until it is lifted.
                world.Step(Step);
                world.Step(Step);
                input.InjectFingerUp(1, {800, 200});
                world.Step(Step);
            },
            {}},
    };
    for (const Case& c : cases) {
        journal->lines.clear();
        c.press();
        EXPECT_EQ(journal->lines, c.commands) << c.what;
    }
}

TEST_F(ControlsTest, ADestroyedControlIsNoLongerCalledBySwipes)
{
    Engine::GameObject& driver = world.CreateGameObject("InputGestures");
    auto& gestures = driver.AddComponent<Corvane::InputGestures::InputGestures>();
    auto& control = Control<OnScreenMovementControl>();
    control.Gestures = gestures;
    world.Step(Step);
    // The control is gone after the next step, while the gesture driver and its recognisers live
    // on. Handlers left behind would then call into a destroyed object.
    world.Destroy(control.GetGameObject());
    world.Step(Step);
    for (const auto& gesture : gestures.Gestures()) {
        // The cast relies on each recogniser in the list being a SwipeGesture, which holds here
        // because the control's swipes are the only ones added.
        const auto& swipe = static_cast<const Corvane::InputGestures::SwipeGesture&>(*gesture);
        EXPECT_TRUE(swipe.GestureRecognizedEvent.Empty());
    }
    // The driver goes on feeding its recognisers; a swipe must reach nothing of the control.
    input.InjectFingerDown(3, {100, 100});
    world.Step(Step);
    for (int i = 1; i <= 4; ++i) {
        // Moves from y 100 to 340 in four parts of 60, long enough to be a real swipe. The journal
        // outlives the control, so it would still record a command.
        input.InjectFingerMove(3, {100.0F, 100.0F + 60.0F * static_cast<float>(i)});
        world.Step(Step);
    }
    input.InjectFingerUp(3, {100, 340});
    world.Step(Step);
    EXPECT_THAT(journal->lines, IsEmpty());
}

} // namespace
