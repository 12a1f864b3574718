/*
 * Tests the director that plays timeline assets: its clock and wrap modes, blending of animation
 * clips, activation tracks, custom tracks, switching assets and starting on awake. Each test
 * builds a timeline in memory, binds its tracks to a target object, plays it and moves time by
 * world steps, by Advance or by SetTime with Evaluate. A small custom track, with its own asset,
 * behaviour and mixer, writes what it is told into a shared log so that weights, binding and the
 * order of callbacks can be compared.
 */
#include "AnimTestSupport.h"

#include "engine/anim/ActivationTrack.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A clip that holds the root's local x at `x`.
std::shared_ptr<AnimationClip> HoldX(const std::string& name, float x, float length)
{
    // The empty path addresses the bound object itself. The curve runs from 0 to length, which
    // also gives the timeline clip its duration: length 1 makes a timeline of 1 s in the first
    // test.
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0.0F, length, x));
    return clip;
}

// A custom track in the manner of a particle switch: each clip says on or off, the mixer takes the first
// clip weighing at least one half and records what it decided and for whom.
struct SwitchLog {
    std::vector<std::string> calls;
    std::vector<bool> decisions;
    Object* boundTo = nullptr;
};

class SwitchBehaviour final : public PlayableBehaviour {
public:
    SwitchBehaviour(bool on, SwitchLog& log) : On(on), _log(&log) {}
    void OnBehaviourPlay(Playable&, const FrameData&) override { _log->calls.push_back(On ? "play on" : "play off"); }
    void OnBehaviourPause(Playable&, const FrameData&) override
    {
        _log->calls.push_back(On ? "pause on" : "pause off");
    }
    void OnGraphStop(Playable&) override { _log->calls.push_back("clip graph stop"); }
    // Public because the mixer reads the setting from the behaviour of each input it weighs.
    bool On;

private:
    SwitchLog* _log;
};

class SwitchAsset final : public PlayableAsset {
public:
    SwitchAsset(bool on, SwitchLog& log) : _on(on), _log(&log) {}
    [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreatePlayable() const override
    {
        // The asset is only a recipe: every call makes a new behaviour, and all of them write to
        // the same log.
        return std::make_unique<SwitchBehaviour>(_on, *_log);
    }

private:
    bool _on;
    SwitchLog* _log;
};

class SwitchMixer final : public PlayableBehaviour {
public:
    SwitchMixer(bool leaveActive, SwitchLog& log) : _leaveActive(leaveActive), _log(&log) {}
    void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override
    {
        // The object bound to the track with SetGenericBinding arrives here as playerData.
        _log->boundTo = playerData;
        // The fallback when no input reaches one half, be it that no clip is running or that one
        // is still easing in.
        bool decision = _leaveActive;
        for (std::size_t i = 0; i < playable.GetInputCount(); ++i) {
            if (playable.GetInputWeight(i) >= 0.5F) {
                // The result is used without a null check, so every clip on this track must come
                // from a SwitchAsset.
                decision = playable.GetInput(i).GetBehaviour<SwitchBehaviour>()->On;
                break;
            }
        }
        _log->decisions.push_back(decision);
    }
    void OnGraphStop(Playable&) override { _log->calls.push_back("mixer graph stop"); }

private:
    bool _leaveActive;
    SwitchLog* _log;
};

class SwitchTrack final : public TrackAsset {
public:
    SwitchTrack(bool leaveActive, SwitchLog& log) : TrackAsset("Switch"), _leaveActive(leaveActive), _log(&log) {}
    [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreateTrackMixer() const override
    {
        return std::make_unique<SwitchMixer>(_leaveActive, *_log);
    }

private:
    bool _leaveActive;
    SwitchLog* _log;
};

class PlayableDirectorTest : public ::testing::Test {
protected:
    // The tests start playback themselves. The one test of starting on awake makes its own
    // director, which keeps the default setting.
    PlayableDirectorTest() { director.SetPlayOnAwake(false); }

    void Step(int frames, float dt = 0.1F)
    {
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }

    World world;
    GameObject& target = world.CreateGameObject("Target");
    GameObject& host = world.CreateGameObject("Director");
    PlayableDirector& director = host.AddComponent<PlayableDirector>();
};

TEST_F(PlayableDirectorTest, PlaysAnAssetUntilItsEndThenStops)
{
    auto timeline = std::make_shared<TimelineAsset>("Intro");
    auto& track = timeline->CreateTrack<AnimationTrack>("Move");
    track.CreateClip(HoldX("a", 3.0F, 1.0F), 0.0);
    director.SetGenericBinding(track, &target);
    int stopped = 0;
    // Counts the notifications, to show that reaching the end reports the stop exactly once.
    director.Stopped.Add([&](PlayableDirector&) { ++stopped; });

    director.Play(timeline);
    EXPECT_EQ(director.State(), PlayState::Playing);
    EXPECT_FLOAT_EQ(target.GetTransform().LocalPosition().x, 3.0F) << "play evaluates its first frame at once";
    EXPECT_DOUBLE_EQ(director.Duration(), 1.0);
    Step(5);
    EXPECT_EQ(director.State(), PlayState::Playing);
    EXPECT_NEAR(director.Time(), 0.5, 1e-6);
    // 11 frames make 1.1 s, past the 1 s duration. The wrap mode was left at its default, which
    // here stops and rewinds.
    Step(6);
    EXPECT_EQ(director.State(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(director.Time(), 0.0);
    EXPECT_EQ(stopped, 1);
}

TEST_F(PlayableDirectorTest, WrapModesAtTheEnd)
{
    auto timeline = std::make_shared<TimelineAsset>("T");
    timeline->CreateTrack<AnimationTrack>("Move").CreateClip(HoldX("a", 1.0F, 1.0F), 0.0);
    struct Case {
        DirectorWrapMode mode;
        PlayState state;
        double time;
    };
    // Three advances of 0.5 s reach 1.5 s on a 1 s timeline: Hold stays at the end at 1.0, Loop
    // wraps to 1.5 - 1.0 = 0.5, and None stops and goes back to 0. No target is bound, since state
    // and time are all that is compared.
    for (const Case c :
        {Case{DirectorWrapMode::Hold, PlayState::Playing, 1.0}, Case{DirectorWrapMode::Loop, PlayState::Playing, 0.5},
            Case{DirectorWrapMode::None, PlayState::Paused, 0.0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        director.SetExtrapolationMode(c.mode);
        director.Play(timeline);
        for (int i = 0; i < 3; ++i) {
            director.Advance(0.5F);
        }
        EXPECT_EQ(director.State(), c.state);
        EXPECT_NEAR(director.Time(), c.time, 1e-9);
        // Hold and Loop are still playing at this point, so the stop lets the next mode begin from
        // a fresh start.
        director.Stop();
    }
}

TEST_F(PlayableDirectorTest, AnimationClipsBlendByTheirWeightsOverTheObjectsOwnPose)
{
    target.GetTransform().SetLocalPosition(Vector3(2.0F, 0.0F, 0.0F));
    auto timeline = std::make_shared<TimelineAsset>("Fade");
    auto& track = timeline->CreateTrack<AnimationTrack>("Move");
    TimelineClip& first = track.CreateClip(HoldX("ten", 10.0F, 2.0F), 0.0);
    first.easeInDuration = 1.0;
    first.easeOutDuration = 0.5;
    director.SetGenericBinding(track, &target);
    director.SetExtrapolationMode(DirectorWrapMode::Hold);
    // Longer than the 2 s clip, so that 2.5 s lies inside the timeline but after the clip.
    timeline->SetDuration(3.0);

    struct Case {
        double time;
        float x;
    };
    director.Play(timeline);
    // The object's own x is 2 and the clip's is 10, mixed by the clip's weight. At 0.5 s the
    // ease-in gives 0.5, so 2 * 0.5 + 10 * 0.5 = 6. At 1.75 s the ease-out gives (2 - 1.75) / 0.5
    // = 0.5, again 6. At 2.5 s the weight is 0 and the own pose returns. The last case jumps back
    // to weight 0.25: 2 * 0.75 + 10 * 0.25 = 4, so the base must be the pose from before playing
    // and not the last value written.
    for (const Case c : {Case{0.5, 6.0F}, Case{1.0, 10.0F}, Case{1.75, 6.0F}, Case{2.5, 2.0F}, Case{0.25, 4.0F}}) {
        SCOPED_TRACE(c.time);
        director.SetTime(c.time);
        director.Evaluate();
        EXPECT_NEAR(target.GetTransform().LocalPosition().x, c.x, 1e-4F);
    }

    // Two clips at once: the mean by weight.
    auto both = std::make_shared<TimelineAsset>("Both");
    auto& pair = both->CreateTrack<AnimationTrack>("Move");
    pair.CreateClip(HoldX("zero", 0.0F, 1.0F), 0.0);
    pair.CreateClip(HoldX("four", 4.0F, 1.0F), 0.0);
    director.SetGenericBinding(pair, &target);
    // Both clips have full weight, so the weights add up to 2 and the result is (0 + 4) / 2 = 2
    // rather than the sum 4.
    director.Play(both);
    EXPECT_NEAR(target.GetTransform().LocalPosition().x, 2.0F, 1e-5F);
}

TEST_F(PlayableDirectorTest, ActivationTrackShowsItsObjectWhileAClipPlays)
{
    auto timeline = std::make_shared<TimelineAsset>("Blink");
    auto& track = timeline->CreateTrack<ActivationTrack>("Show");
    track.CreateActiveClip(0.5, 0.5);
    track.SetPostPlaybackState(PostPlaybackState::Revert);
    timeline->SetDuration(2.0);
    director.SetGenericBinding(track, &target);
    // The clip covers 0.5 s to 1.0 s. Play evaluates time 0, which hides the target at once; 0.6 s
    // falls inside the clip and 1.1 s after it.
    director.Play(timeline);
    EXPECT_FALSE(target.ActiveSelf());
    Step(6);
    EXPECT_TRUE(target.ActiveSelf());
    Step(5);
    EXPECT_FALSE(target.ActiveSelf());
    target.SetActive(true);
    director.Stop();
    EXPECT_TRUE(target.ActiveSelf()) << "revert gives back the state before play, active";
}

TEST_F(PlayableDirectorTest, CustomTracksGetWeightsBindingAndLifecycle)
{
    SwitchLog log;
    auto timeline = std::make_shared<TimelineAsset>("Particles");
    auto& track = timeline->CreateTrack<SwitchTrack>(false, log);
    track.CreateClip(std::make_shared<SwitchAsset>(true, log), 0.0, 1.0);
    // With the ease-in of 0.5 s the second clip weighs (1.2 - 1.0) / 0.5 = 0.4 at 1.2 s, just
    // under the one half the mixer asks for.
    track.CreateClip(std::make_shared<SwitchAsset>(false, log), 1.0, 1.0).easeInDuration = 0.5;
    timeline->SetDuration(3.0);
    director.SetGenericBinding(track, &target);

    director.Play(timeline);
    for (int i = 0; i < 4; ++i) {
        director.Advance(0.6F);
    }
    // t = 0, 0.6: first clip; 1.2: second at weight 0.4 (first is over); 1.8: second; 2.4: none.
    EXPECT_EQ(log.decisions, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(log.boundTo, &target);
    // Stopping here also sends the graph stop callbacks while log still exists; the director
    // belongs to the fixture and outlives it.
    director.Stop();
    // The clip being left pauses before the next one plays. On stop both clip behaviours hear of
    // it before the mixer does.
    EXPECT_EQ(log.calls,
        (std::vector<std::string>{"play on", "pause on", "play off", "pause off", "clip graph stop", "clip graph stop",
            "mixer graph stop"}));
}

TEST_F(PlayableDirectorTest, PlayingAnotherAssetWhilePlayingSwitchesAtOnce)
{
    auto a = std::make_shared<TimelineAsset>("On");
    a->CreateTrack<AnimationTrack>("Move").CreateClip(HoldX("one", 1.0F, 5.0F), 0.0);
    auto b = std::make_shared<TimelineAsset>("Off");
    b->CreateTrack<AnimationTrack>("Move").CreateClip(HoldX("two", 2.0F, 5.0F), 0.0);
    // Bindings belong to the track and not to its name: both tracks are called Move and each needs
    // its own.
    director.SetGenericBinding(*a->Tracks()[0], &target);
    director.SetGenericBinding(*b->Tracks()[0], &target);
    director.Play(a);
    Step(3);
    director.Play(b);
    EXPECT_EQ(director.GetPlayableAsset(), b);
    EXPECT_DOUBLE_EQ(director.Time(), 0.0);
    EXPECT_EQ(director.State(), PlayState::Playing);
    // No step was made after the second Play, so the new asset's first frame must already have
    // been applied.
    EXPECT_FLOAT_EQ(target.GetTransform().LocalPosition().x, 2.0F);
}

TEST_F(PlayableDirectorTest, PlayOnAwakeAndDisableStop)
{
    auto timeline = std::make_shared<TimelineAsset>("Auto");
    timeline->SetDuration(5.0);
    GameObject& other = world.CreateGameObject("Other");
    // Kept inactive until the asset is set, because activation is the moment when play on awake
    // looks for something to play.
    other.SetActive(false);
    PlayableDirector& automatic = other.AddComponent<PlayableDirector>();
    automatic.SetPlayableAsset(timeline);
    other.SetActive(true);
    EXPECT_EQ(automatic.State(), PlayState::Playing);
    other.SetActive(false);
    EXPECT_EQ(automatic.State(), PlayState::Paused);
    director.Play(); // no asset: nothing
    EXPECT_EQ(director.State(), PlayState::Paused);
}

} // namespace
} // namespace Engine
