/*
 * Checks the Animator, which runs a state machine described by an AnimatorController. Tests set
 * parameters or call Play, step the world by small fixed times, and read the current state's name,
 * tag and normalised time. Parameters take effect in the next step, whereas Play switches at once.
 * Clips that move x by their own time show that the pose follows the state, and recorders on the
 * same object collect the clips' events. The controller is shared data; current state and
 * parameter values belong to each animator.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::MessageRecorder;
using Testing::TimeClip;

using Mode = AnimatorConditionMode;

// The runner's machine: Idle, Run (looping), Jump back to Run by exit time, Die from any state on "Died".
std::shared_ptr<AnimatorController> RunnerController()
{
    auto controller = std::make_shared<AnimatorController>("Runner");
    controller->AddParameter("Run", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Idle", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Died", AnimatorControllerParameterType::Bool);
    // The state added first is the one the machine starts in. The last argument is the tag that
    // IsTag checks; Run and Jump share one.
    controller->AddState("Idle", TimeClip("PlayerIdleAnimation", 1.0F, WrapMode::Loop), "Calm");
    controller->AddState("Run", TimeClip("PlayerWalkAnimation", 0.4F, WrapMode::Loop), "Moving");
    controller->AddState("Jump", TimeClip("PlayerJumpAnimation", 0.2F), "Moving");
    controller->AddState("Die", TimeClip("PlayerDieAnimation", 0.3F), "Dead");
    controller->AddTransition("Idle", "Run", {{Mode::If, "Run"}});
    controller->AddTransition("Run", "Jump", {{Mode::If, "Jump"}});
    // With no condition, the exit time alone triggers this: 1.0 means one full clip length, here
    // 0.2 s.
    controller->AddTransition("Jump", "Run", {}, true, 1.0F);
    controller->AddTransition("Run", "Idle", {{Mode::If, "Idle"}});
    // Die is left as soon as Died is false, so a test that plays Die directly must set Died first
    // or the machine goes back to Idle.
    controller->AddTransition("Die", "Idle", {{Mode::IfNot, "Died"}});
    controller->AddAnyStateTransition("Die", {{Mode::If, "Died"}});
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
    {
        animator.SetRuntimeAnimatorController(RunnerController());
        object.AddComponent<MessageRecorder>(messages);
    }

    [[nodiscard]] std::string State() const { return animator.GetCurrentAnimatorStateInfo(0).name; }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            world.Step(0.02F);
        }
    }

    // Declared before the world so that it is destroyed after it: the recorder in the world keeps
    // a pointer to this list.
    std::vector<std::string> messages;
    World world;
    GameObject& object = world.CreateGameObject("Runner");
    Animator& animator = object.AddComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsTag)
{
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // A name matches either alone or with its layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_FALSE(info.IsName("Base Layer.Run"));
    EXPECT_TRUE(info.IsTag("Calm"));
    EXPECT_FALSE(info.IsTag("Moving"));
    // Layer 0 is the one layer, so asking for index 1 throws instead of giving an empty answer.
    EXPECT_THROW((void)animator.GetCurrentAnimatorStateInfo(1), std::out_of_range);
}

TEST_F(AnimatorTest, TriggersMoveThroughStatesAndAreUsedUp)
{
    animator.SetTrigger("Run");
    // Setting a trigger only marks it; the transition is taken in this step.
    Step();
    EXPECT_EQ(State(), "Run");
    animator.SetTrigger("Jump");
    Step();
    EXPECT_EQ(State(), "Jump");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsTag("Moving"));

    // Jump returns to Run on its own once its clip has played (0.2 s).
    Step(9);
    EXPECT_EQ(State(), "Jump");
    Step(2);
    EXPECT_EQ(State(), "Run");

    // The Jump trigger was used: Run stays.
    Step(5);
    EXPECT_EQ(State(), "Run");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilAStateCanUseItAndResetClearsIt)
{
    animator.SetTrigger("Jump"); // Idle has no Jump transition
    Step(3);
    EXPECT_EQ(State(), "Idle");
    animator.SetTrigger("Run");
    // Both triggers are set now, yet one step takes one transition: Idle to Run here, then Run to
    // Jump in the next.
    Step();
    EXPECT_EQ(State(), "Run");
    Step();
    EXPECT_EQ(State(), "Jump") << "the earlier Jump trigger was still set";

    animator.Play("Run");
    animator.SetTrigger("Jump");
    // Reset before any step has run, so the transition out of Run never sees the trigger.
    animator.ResetTrigger("Jump");
    Step(3);
    EXPECT_EQ(State(), "Run");
}

TEST_F(AnimatorTest, BoolFromAnyStateDoesNotRestartItsOwnState)
{
    animator.SetTrigger("Run");
    Step();
    animator.SetBool("Died", true);
    EXPECT_TRUE(animator.GetBool("Died"));
    Step();
    EXPECT_EQ(State(), "Die");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsTag("Dead"));
    // While Died stays true the any-state transition must not keep restarting Die.
    Step(5);
    EXPECT_EQ(State(), "Die");
    // Five steps are 0.1 s of a 0.3 s clip, about 0.33. A restart in each step would keep the
    // value near 0, so the bound tells the two apart.
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3F);
    // Unlike a trigger, a bool is not used up by a transition. It has to be cleared by hand before
    // Die can lead to Idle.
    animator.SetBool("Died", false);
    Step();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, NormalisedTimeCountsClipLengthsAndPosesFollow)
{
    animator.Play("Run"); // 0.4 s, looping
    Step(10); // 0.2 s
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5F, 1e-4F);
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, 0.2F, 1e-4F);
    Step(15); // 0.5 s: the loop's second pass
    // Normalised time counts passes and does not wrap: 0.5 s over 0.4 s is 1.25. The pose uses the
    // remaining quarter, 0.25 * 0.4 = 0.1.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25F, 1e-4F);
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, 0.1F, 1e-4F);

    animator.SetBool("Died", true); // so that Die stays
    animator.Play("Die"); // 0.3 s, not looping: the pose holds at the end while time goes on
    // 25 steps are 0.5 s, so the normalised time grows to 0.5 / 0.3, about 1.67, while x stops at
    // the clip's last value of 0.3.
    Step(25);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5F / 0.3F, 1e-3F);
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, 0.3F, 1e-4F);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndSpeedsScaleTime)
{
    // The third argument is a normalised start time, so the state begins halfway through its clip.
    // Both checks pass without a step in between.
    animator.Play("Jump", 0, 0.5F);
    EXPECT_EQ(State(), "Jump");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5F, 1e-5F);

    animator.Play("Run");
    animator.SetSpeed(2.0F);
    Step(5); // 0.1 s at double speed = 0.2 s of a 0.4 s clip
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5F, 1e-4F);
}

TEST_F(AnimatorTest, AStoppedGameClockHoldsItUnlessItPlaysOnTheRealClock)
{
    // A time scale of 0 stops game time, while each step still passes 0.02 s of unscaled time.
    world.GetTimeSettings().SetTimeScale(0.0F);
    for (const auto mode : {Animator::UpdateMode::Normal, Animator::UpdateMode::UnscaledTime}) {
        animator.SetUpdateMode(mode);
        // Play puts the state back at its start, so each mode is measured from 0: nothing passes
        // in Normal mode, and 0.1 / 0.4 = 0.25 in the unscaled one.
        animator.Play("Run");
        Step(5); // 0.1 s of a 0.4 s clip
        const float expected = mode == Animator::UpdateMode::Normal ? 0.0F : 0.25F;
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, expected, 1e-4F)
            << (mode == Animator::UpdateMode::Normal ? "normal" : "unscaled");
    }
    // The loop ends in UnscaledTime, and the copy must carry that setting over.
    GameObject& copy = world.Instantiate(object);
    EXPECT_EQ(copy.GetComponent<Animator>()->GetUpdateMode(), Animator::UpdateMode::UnscaledTime);
}

TEST_F(AnimatorTest, MisuseIsReportedAndChangesNothing)
{
    // Capturing has to begin before the wrong calls, as they are counted below.
    LogCapture log;
    animator.Play("Fly");
    animator.SetTrigger("Fly");
    animator.SetBool("Run", true); // a trigger, not a bool
    // An unknown bool reads as false and gives the fourth warning, after Play, SetTrigger and
    // SetBool.
    EXPECT_FALSE(animator.GetBool("Nothing"));
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(log.Count(LogType::Warning), 4U);
    EXPECT_TRUE(log.Contains("'Fly' could not be found"));
    EXPECT_TRUE(log.Contains("'Run' is a trigger, not a bool"));
}

TEST_F(AnimatorTest, ReactivationStartsOverUnlessKeptAndCopiesRunTheSameMachine)
{
    animator.SetBool("Died", true);
    Step();
    ASSERT_EQ(State(), "Die");
    object.SetActive(false);
    // Switching the object off and on resets the parameters together with the state. If Died
    // stayed true, the next step would lead straight back to Die.
    object.SetActive(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator.GetBool("Died"));

    // With this set, the current state outlasts deactivation. It must be set before the object is
    // switched off.
    animator.SetKeepAnimatorStateOnDisable(true);
    animator.Play("Run");
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(State(), "Run");

    GameObject& copy = world.Instantiate(object);
    Animator* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetRuntimeAnimatorController(), animator.GetRuntimeAnimatorController());
    // The copy uses the same controller object but starts in the default state, although its
    // source stands in Run.
    EXPECT_EQ(copied->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

TEST_F(AnimatorTest, AChangedControllerKeepsSharedParametersAndStartsInItsDefault)
{
    animator.SetBool("Died", true);
    auto other = std::make_shared<AnimatorController>("Other");
    other->AddParameter("Died", AnimatorControllerParameterType::Bool);
    other->AddState("Start", TimeClip("a", 1.0F));
    animator.SetRuntimeAnimatorController(other);
    EXPECT_EQ(State(), "Start");
    // A value set under the old controller carries over because the new one has a parameter of the
    // same name and type. The state does not carry over.
    EXPECT_TRUE(animator.GetBool("Died"));
}

// The popup's machine: PopupOpen, PopupClose leading into Close by exit time.
TEST(AnimatorPopupTest, CloseAnimationLeadsIntoCloseAfterItsClip)
{
    auto controller = std::make_shared<AnimatorController>("Popup");
    // States may have no clip. Idle comes first so that the machine rests there until Play is
    // called.
    controller->AddState("Idle", nullptr);
    controller->AddState("PopupOpen", TimeClip("open", 0.1F));
    controller->AddState("PopupClose", TimeClip("close", 0.1F));
    controller->AddState("Close", nullptr);
    controller->AddTransition("PopupClose", "Close", {}, true, 1.0F);

    World world;
    Animator& animator = world.CreateGameObject("Popup").AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    animator.Play("PopupClose");
    int frames = 0;
    // The limit of 100 turns a missing transition into a failed check instead of an endless loop.
    // Five steps of 0.02 s reach the exit time of the 0.1 s clip exactly.
    while (!animator.GetCurrentAnimatorStateInfo(0).IsName("Close") && frames < 100) {
        world.Step(0.02F);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    // A state without a clip runs as if it lasted one second.
    world.Step(0.5F);
    // One third and not 0.5: with a length of one second, this shows that just a third of a second
    // of the 0.5 s step reaches the animator.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0F / 3.0F, 1e-4F);
}

TEST(AnimatorControllerTest, RefusesMachinesThatCannotWork)
{
    AnimatorController controller("Broken");
    controller.AddParameter("Go", AnimatorControllerParameterType::Trigger);
    controller.AddState("A", nullptr);
    // Names are unique within states and within parameters. The second "Go" is refused even though
    // its type differs.
    EXPECT_THROW(controller.AddState("A", nullptr), std::invalid_argument);
    EXPECT_THROW(controller.AddParameter("Go", AnimatorControllerParameterType::Bool), std::invalid_argument);
    // States must be added before transitions that name them: "B" does not exist yet.
    EXPECT_THROW(controller.AddTransition("A", "B", {{Mode::If, "Go"}}), std::invalid_argument);
    EXPECT_THROW(controller.AddTransition("A", "A", {{Mode::If, "Stop"}}), std::invalid_argument);
    // A trigger can be asked whether it is set, not whether it is unset, so IfNot does not fit
    // one.
    EXPECT_THROW(controller.AddTransition("A", "A", {{Mode::IfNot, "Go"}}), std::invalid_argument);
    // Without a condition or an exit time nothing says when to leave, so both kinds of transition
    // refuse an empty list here.
    EXPECT_THROW(controller.AddTransition("A", "A", {}), std::invalid_argument);
    EXPECT_THROW(controller.AddAnyStateTransition("A", {}), std::invalid_argument);
    EXPECT_THROW(controller.SetDefaultState("B"), std::invalid_argument);
}

class AnimatorEventTest : public ::testing::Test {
protected:
    // Called by each test rather than by the constructor, because the wrap mode differs. Idle has
    // no clip and comes first, so no events arise until Die is played.
    void SetUpMachine(WrapMode wrap)
    {
        clip = TimeClip("Death", 0.1F, wrap);
        clip->AddEvent({0.0F, "OnStart"});
        // The events lie at the start, inside and at the very end. With steps of 0.02 s the middle
        // one falls between 0.04 and 0.06, so it is met by passing over it and not by landing on
        // it.
        clip->AddEvent({0.05F, "OnMiddle"});
        clip->AddEvent({0.1F, "OnPlayerDieAnimationEnd"});
        auto controller = std::make_shared<AnimatorController>("Events");
        controller->AddState("Idle", nullptr);
        // AddState gives a reference to the new state, and its loop flag is set to agree with the
        // clip's wrap mode.
        controller->AddState("Die", clip).loop = wrap == WrapMode::Loop;
        animator.SetRuntimeAnimatorController(controller);
    }

    std::vector<std::string> messages;
    std::shared_ptr<AnimationClip> clip;
    World world;
    GameObject& object = world.CreateGameObject("Runner");
    MessageRecorder& recorder = object.AddComponent<MessageRecorder>(messages);
    Animator& animator = object.AddComponent<Animator>();
};

TEST_F(AnimatorEventTest, EventsReachTheObjectsComponentsOnceEachInOrder)
{
    SetUpMachine(WrapMode::Once);
    std::vector<std::string> second;
    object.AddComponent<MessageRecorder>(second);
    animator.Play("Die");
    // 0.4 s is four times the clip's length, which shows that a state that does not loop sends
    // nothing more after its end.
    for (int i = 0; i < 20; ++i) {
        world.Step(0.02F);
    }
    const std::vector<std::string> expected = {"OnStart", "OnMiddle", "OnPlayerDieAnimationEnd"};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(second, expected) << "every component hears the event";
}

TEST_F(AnimatorEventTest, LoopingStatesMeetTheirEventsOnEveryPass)
{
    SetUpMachine(WrapMode::Loop);
    animator.Play("Die");
    // Two full passes give six messages, and reaching 0.2 s also starts the third pass, which adds
    // the last OnStart.
    for (int i = 0; i < 10; ++i) { // 0.2 s: two passes
        world.Step(0.02F);
    }
    // The end of one pass and the start of the next are the same moment; both events are met.
    EXPECT_EQ(messages,
        (std::vector<std::string>{"OnStart", "OnMiddle", "OnPlayerDieAnimationEnd", "OnStart", "OnMiddle",
            "OnPlayerDieAnimationEnd", "OnStart"}));
}

TEST_F(AnimatorEventTest, AnEventNobodyHandlesIsReported)
{
    SetUpMachine(WrapMode::Once);
    std::vector<std::string> picky;
    GameObject& other = world.CreateGameObject("Picky");
    // This recorder notes every message but returns false for names outside its list, which is how
    // it says that it did not handle one.
    other.AddComponent<MessageRecorder>(picky, std::vector<std::string>{"OnStart", "OnMiddle"});
    // The first object shares the controller but stays in Idle, so it adds no warnings to the
    // count.
    other.AddComponent<Animator>().SetRuntimeAnimatorController(animator.GetRuntimeAnimatorController());
    other.GetComponent<Animator>()->Play("Die");
    // Begun after the set-up, so the count covers the steps below alone.
    LogCapture log;
    for (int i = 0; i < 10; ++i) {
        world.Step(0.02F);
    }
    EXPECT_EQ(log.Count(LogType::Warning), 1U);
    EXPECT_TRUE(log.Contains("Animation event 'OnPlayerDieAnimationEnd' of clip 'Death' has no receiver on Picky"));
}

TEST_F(AnimatorEventTest, AHandlerThatSwitchesStateEndsTheStep)
{
    SetUpMachine(WrapMode::Once);
    // Switching state from inside an event: the rest of the old state's events must not fire.
    struct Switcher final : Component {
        explicit Switcher(Animator& target) : animator(&target) {}
        bool ReceiveMessage(const std::string& method) override
        {
            if (method == "OnStart") {
                animator->Play("Idle");
            }
            return true;
        }
        Animator* animator;
    };
    object.AddComponent<Switcher>(animator);
    animator.Play("Die");
    // One step of 0.2 s spans the whole 0.1 s clip, so all three events fall due together. The
    // switch made during OnStart must drop the other two, and Idle must still be current once the
    // step is over.
    world.Step(0.2F);
    EXPECT_EQ(messages, (std::vector<std::string>{"OnStart"}));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
}

} // namespace
} // namespace Engine
