/*
 * Drives animation helpers through simulated frames and checks when things start, stop and call
 * back. Most tests build objects in the world of the shared ListFixture, set the helper's fields,
 * and step time with Frame or Frames, so the expected numbers are frame counts of 0.02 s. Where a
 * helper begins its work on activation, the object is kept inactive until its fields are set. The
 * prime stride test needs no world and calls plain functions with frame numbers.
 */
#include "ToolkitFixture.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "ui_toolkit/AnimatorEventDispatcher.h"
#include "ui_toolkit/AnimatorExtensions.h"
#include "ui_toolkit/ColorInterpolationBehaviour.h"
#include "ui_toolkit/FactoryAnimationHandler.h"
#include "ui_toolkit/InvertObjectActivityBehaviour.h"
#include "ui_toolkit/PanelChangeEventDispatcher.h"
#include "ui_toolkit/ParticleControlAsset.h"
#include "ui_toolkit/ParticleControlTrack.h"
#include "ui_toolkit/TierAnimationHandler.h"
#include "ui_toolkit/UpdateState.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Toolkit::Testing {
namespace {

using AnimationHelpersTest = ListFixture;

// A half-second clip that moves its object from x 0 to x 10.
std::shared_ptr<AnimationClip> Slide()
{
    auto clip = std::make_shared<AnimationClip>("Slide");
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0F, 0.0F, 0.5F, 10.0F));
    return clip;
}

TEST_F(AnimationHelpersTest, ATierAnimationPlaysAfterItsDelayOnceOrAgainAndAgain)
{
    GameObject& object = world.CreateGameObject("Badge");
    // Activation starts the handler, so the object stays inactive until the delay and loop fields
    // hold their values.
    object.SetActive(false);
    auto& animation = object.AddComponent<Animation>();
    animation.SetClip(Slide());
    auto& tier = object.AddComponent<TierAnimationHandler>();
    tier.AnimationComponent = animation;
    tier.StartDelayTime = 0.2F;
    tier.Loop = true;
    tier.LoopAfterTime = 1.0F;
    object.SetActive(true);
    // The clip must not start by itself on activation, or it would run before the delay is over.
    EXPECT_FALSE(animation.PlayAutomatically());

    // Record when it starts playing, over four seconds of 0.02 s frames.
    std::vector<int> starts;
    bool wasPlaying = false;
    for (int frame = 0; frame < 200; ++frame) {
        Frame();
        // Looking at the first 0.05 s of the clip alone, together with wasPlaying, counts a play
        // once, at its start. The flag goes down again while the clip is still running, so the
        // next start is seen as a new one.
        const bool playing = animation.IsPlaying() && animation["Slide"]->Time() < 0.05F;
        if (playing && !wasPlaying) {
            starts.push_back(frame);
        }
        wasPlaying = playing;
    }
    // Fatal because the entries are indexed below. Starts come at about frames 11, 63, 115 and
    // 167, so 200 frames have room for at least three.
    ASSERT_GE(starts.size(), 3U);
    // A delay of 0.2 s is 10 frames, and the tolerance leaves room for the frames spent on
    // starting.
    EXPECT_NEAR(starts[0], 11, 2) << "after the delay";
    // 1.0 s is 50 frames, so the wait is measured from one start to the next. Counted from the end
    // of the half-second clip it would be about 75 frames.
    EXPECT_NEAR(starts[1] - starts[0], 52, 3) << "again after LoopAfterTime";

    // Once: one play, also when enabled again later it starts over.
    tier.Loop = false;
    // Going through inactive also has to end the loop begun above, otherwise more than one play
    // would be counted.
    object.SetActive(false);
    object.SetActive(true);
    int plays = 0;
    wasPlaying = false;
    for (int frame = 0; frame < 200; ++frame) {
        Frame();
        const bool playing = animation.IsPlaying() && animation["Slide"]->Time() < 0.05F;
        plays += playing && !wasPlaying ? 1 : 0;
        wasPlaying = playing;
    }
    EXPECT_EQ(plays, 1);

    tier.StopAnimation();
    EXPECT_FALSE(animation.IsPlaying());
    // StopAnimation has already run, so a routine counted below could come from the earlier loop
    // as well as from this start without an animation.
    tier.AnimationComponent = nullptr;
    tier.StartAnimation();
    EXPECT_EQ(world.RoutineCount(), 0U) << "without an animation there is nothing to run";
}

TEST_F(AnimationHelpersTest, AColourTransitionGoesRoundTheHues)
{
    GameObject& object = Box("Swatch", 0, 0, 10, 10).GetGameObject();
    auto& image = object.AddComponent<Image>();
    object.SetActive(false);
    auto& transition = object.AddComponent<Utils::ColorInterpolationBehaviour>();
    transition.GraphicToColorize = image;
    transition.ColorFrom = Color(1, 0, 0, 0.5F);
    transition.ColorTo = Color(0, 0, 1, 0.5F);
    transition.TransitionTime = 1.0F;
    // The transition begins here, with its target, colours and duration already set.
    object.SetActive(true);

    std::vector<std::string> passed;
    // Names a colour only when it is close to a pure mixed or primary hue and returns an empty
    // text for the shades between. Red and blue, the two ends, are not named.
    const auto dominant = [](const Color& c) {
        if (c.r > 0.9F && c.g > 0.9F && c.b < 0.1F) {
            return "yellow";
        }
        if (c.g > 0.9F && c.r < 0.1F && c.b < 0.1F) {
            return "green";
        }
        if (c.g > 0.9F && c.b > 0.9F && c.r < 0.1F) {
            return "cyan";
        }
        return "";
    };
    for (int i = 0; i < 60; ++i) {
        Frame();
        // Both end colours have an alpha of 0.5, yet the image has to stay opaque: the transition
        // does not take over their alpha.
        EXPECT_FLOAT_EQ(image.GetColor().a, 1.0F);
        const std::string name = dominant(image.GetColor());
        // Several frames in a row can fall within the same named hue, so repeats are folded into
        // one entry.
        if (!name.empty() && (passed.empty() || passed.back() != name)) {
            passed.push_back(name);
        }
    }
    // From red to blue the hue climbs through 60, 120 and 180 degrees. Mixing the channels
    // directly would pass through purple and give none of these names.
    EXPECT_THAT(passed, ::testing::ElementsAre("yellow", "green", "cyan"));
    // 60 frames are 1.2 s, longer than the transition of 1 s, so the end colour has been reached.
    EXPECT_EQ(image.GetColor(), Color(0, 0, 1, 1));

    // White is neither end colour, so a jump to the start or to the end would be noticed.
    image.SetColor(Color::white);
    transition.TransitionTime = 0.0F;
    transition.StartTransition();
    Frames(5);
    EXPECT_EQ(image.GetColor(), Color::white) << "no time, no change";
}

TEST_F(AnimationHelpersTest, FactorySwitchesWaitForATransitionPointAndTheLastRequestCounts)
{
    GameObject& object = world.CreateGameObject("Factory");
    auto& director = object.AddComponent<PlayableDirector>();
    // The director must not start by itself, so that the first play comes from the handler. No
    // frame is stepped in this test, so the one-second timelines never run out and a switch
    // depends on the transition point alone.
    director.SetPlayOnAwake(false);
    director.SetExtrapolationMode(DirectorWrapMode::Hold);
    auto& factory = object.AddComponent<Utils::FactoryAnimationHandler>();
    factory.Director = director;
    factory.StateOn = std::make_shared<TimelineAsset>("On");
    factory.StateOff = std::make_shared<TimelineAsset>("Off");
    factory.StateOn->SetDuration(1.0);
    factory.StateOff->SetDuration(1.0);

    factory.SetOn();
    EXPECT_EQ(director.GetPlayableAsset(), factory.StateOn) << "nothing plays: at once";
    EXPECT_EQ(director.State(), PlayState::Playing);
    // These two requests cancel out: the last one asks for the state that is already playing.
    factory.SetOff();
    factory.SetOn();
    EXPECT_EQ(director.GetPlayableAsset(), factory.StateOn);
    factory.SetOff();
    EXPECT_EQ(director.GetPlayableAsset(), factory.StateOn) << "held while the timeline plays";
    // The waiting request for Off is carried out here and not when it was made.
    factory.OnTransitionPoint();
    EXPECT_EQ(director.GetPlayableAsset(), factory.StateOff);
    // Nothing is waiting any more, so another transition point must leave the asset as it is.
    factory.OnTransitionPoint();
    factory.SetOff();
    EXPECT_EQ(director.GetPlayableAsset(), factory.StateOff) << "the state played last is not asked again";
    EXPECT_TRUE(factory.ReceiveMessage("OnTransitionPoint")) << "animation events reach it by name";
}

TEST_F(AnimationHelpersTest, InvertedObjectsShowWhileTheBehaviourIsOff)
{
    GameObject& spinner = world.CreateGameObject("Spinner");
    GameObject& shown = world.CreateGameObject("Content");
    // Hidden by hand first, so that the following change to visible can only come from switching
    // the behaviour off.
    shown.SetActive(false);
    auto& invert = spinner.AddComponent<Utils::InvertObjectActivityBehaviour>();
    invert.InvertObjects = {shown};
    invert.SetEnabled(false);
    EXPECT_TRUE(shown.ActiveSelf());
    invert.SetEnabled(true);
    EXPECT_FALSE(shown.ActiveSelf());
}

TEST_F(AnimationHelpersTest, PanelChangesAreReportedOnDragsWhenThePanelChanges)
{
    RectTransform& view = Box("Panels", 0, 0, 100, 100);
    // A strip of 500 in a view of 100 makes five panels, numbered 0 to 4.
    RectTransform& strip = Box(view, "Strip", 0, 0, 500, 100);
    view.GetGameObject().AddComponent<ScrollRect>().SetContent(&strip);
    auto& dispatcher = view.GetGameObject().AddComponent<Utils::PanelChangeEventDispatcher>();
    std::vector<std::int32_t> panels;
    dispatcher.Init([&](std::int32_t panel) { panels.push_back(panel); });
    struct Case {
        float x;
        std::int32_t panel;
    };
    PointerEventData data;
    // The panel is -x / 100 rounded, with halves going to the even number: 2.5 and 1.5 both give
    // 2, and 2.6 gives 3. Positions far beyond the strip are held at 4, and positive ones at 0.
    for (const Case& c : {Case{-250.0F, 2}, Case{-150.0F, 2}, Case{-260.0F, 3}, Case{-90000.0F, 4}, Case{50.0F, 0}}) {
        strip.SetLocalPosition({c.x, 0.0F, 0.0F});
        EXPECT_EQ(dispatcher.ActivePanel(), c.panel) << "at " << c.x << " (halves go to the even panel)";
        dispatcher.OnDrag(data);
    }
    // Five drags give four reports, because the second one ends on panel 2 again.
    EXPECT_THAT(panels, ::testing::ElementsAre(2, 3, 4, 0));
}

TEST_F(AnimationHelpersTest, APlayedStateCallsBackWhenItEndsOrIsLeft)
{
    GameObject& object = Box("Popup", 0, 0, 10, 10).GetGameObject();
    auto controller = std::make_shared<AnimatorController>("Popup");
    controller->AddState("Idle", Slide(), "Idle");
    auto open = Slide();
    controller->AddState("Open", open);
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);

    int completed = 0;
    // The state runs for 0.5 s or 25 frames, so the callback is due between the check after 10
    // frames and the one after 30.
    Utils::AnimatorExtensions::PlayAnimationState(animator, "Open", [&] { ++completed; });
    Frames(10);
    EXPECT_EQ(completed, 0) << "0.2 s into a 0.5 s state";
    Frames(20);
    EXPECT_EQ(completed, 1);
    Frames(5);
    EXPECT_EQ(completed, 1) << "once";
    // The dispatcher is a helper component that lives on the object for one play. It has to be
    // gone here so that the next play starts with a clean object.
    EXPECT_EQ(object.GetComponent<Utils::AnimatorEventDispatcher>(), nullptr) << "the dispatcher went";

    Utils::AnimatorExtensions::PlayAnimationState(animator, "Open", [&] { ++completed; });
    // One frame in Open comes first, so that the switch to Idle really leaves a state that was
    // running.
    Frame();
    animator.Play("Idle");
    Frame();
    EXPECT_EQ(completed, 2) << "leaving the state early completes it too";
    // An empty callback is refused at the call instead of failing later when the state ends.
    EXPECT_THROW(Utils::AnimatorExtensions::PlayAnimationState(animator, "Open", {}), std::invalid_argument);
}

TEST(UpdateState, ThePrimeStridesMeetOnlyAtTheirProduct)
{
    using Utils::UpdateState;
    struct Case {
        std::int64_t frame;
        bool low, medium, high;
    };
    // The strides are 7 for high, 13 for medium and 29 for low priority. 91 is 7 * 13 and meets
    // two of them, 2639 is 7 * 13 * 29 and meets all three, and 1000 is a multiple of none. Frame
    // 0 is a multiple of every stride.
    for (const Case& c : {Case{0, true, true, true}, Case{7, false, false, true}, Case{13, false, true, false},
             Case{29, true, false, false}, Case{91, false, true, true}, Case{2639, true, true, true},
             Case{1000, false, false, false}}) {
        EXPECT_EQ(UpdateState::LowPriorityPrimeUpdate(c.frame), c.low) << c.frame;
        EXPECT_EQ(UpdateState::MediumPriorityPrimeUpdate(c.frame), c.medium) << c.frame;
        EXPECT_EQ(UpdateState::HighPriorityPrimeUpdate(c.frame), c.high) << c.frame;
    }
    int together = 0;
    // Both ends are left out, since 0 and 2639 are the frames where the three do meet.
    for (std::int64_t frame = 1; frame < 2639; ++frame) {
        together += UpdateState::LowPriorityPrimeUpdate(frame) && UpdateState::MediumPriorityPrimeUpdate(frame)
                && UpdateState::HighPriorityPrimeUpdate(frame)
            ? 1
            : 0;
    }
    EXPECT_EQ(together, 0);
}

TEST_F(AnimationHelpersTest, AParticleTrackPlaysTheSystemWhileItsClipsSaySo)
{
    using Utils::PlayableExtensions::ParticleControlAsset;
    using Utils::PlayableExtensions::ParticleControlTrack;
    GameObject& sparks = world.CreateGameObject("Sparks");
    auto& system = sparks.AddComponent<ParticleSystem>();
    // Prewarm is switched on so that the check at the end can see the track switch it off. The
    // system is stopped so that playing later is the work of the track.
    system.main.prewarm = true;
    system.Stop();
    auto timeline = std::make_shared<TimelineAsset>("Celebrate");
    auto& track = timeline->CreateTrack<ParticleControlTrack>("Sparks");
    track.LeaveActiveAfterPlayback = false;
    auto on = std::make_shared<ParticleControlAsset>();
    on->EnableParticleSystem = true;
    track.CreateClip(on, 0.5, 0.5);
    // This asset keeps its default flag, which has to mean that the system is off during the clip.
    track.CreateClip(std::make_shared<ParticleControlAsset>(), 1.5, 0.5);
    timeline->SetDuration(3.0);

    GameObject& player = world.CreateGameObject("Player");
    auto& director = player.AddComponent<PlayableDirector>();
    director.SetPlayableAsset(timeline);
    // The binding tells the track which system to control, and it is in place before the director
    // starts.
    director.SetGenericBinding(track, &system);
    director.Play();
    struct Sample {
        int frames;
        bool playing;
        const char* when;
    };
    // The frame counts are steps from the previous sample: 10, 35, 60 and 85 frames in total, or
    // 0.2, 0.7, 1.2 and 1.7 s. The clips cover 0.5 to 1.0 s and 1.5 to 2.0 s.
    for (const Sample& s : {Sample{10, false, "0.2 s: before any clip"}, Sample{25, true, "0.7 s: in the on clip"},
             Sample{25, false, "1.2 s: between clips"}, Sample{25, false, "1.7 s: in the off clip"}}) {
        Frames(s.frames);
        EXPECT_EQ(system.IsPlaying(), s.playing) << s.when;
    }
    EXPECT_FALSE(system.main.prewarm);
    EXPECT_FALSE(system.main.playOnAwake);
}

} // namespace
} // namespace Toolkit::Testing
