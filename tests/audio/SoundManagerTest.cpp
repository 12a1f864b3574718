/*
 * Exercises the sound manager, which plays interface and spatial sounds through a scene component
 * and a mixer group. The fixture writes two clips, builds the presentation context and exposes the
 * group's volume as "SoundVolume"; a test then adds the component, which attaches itself to the
 * manager. The mixer volume is the shared state: the manager's switches write it, and whether
 * sound counts as active is read back from it. Results are checked on the audio sources, the mixer
 * and the captured log.
 */
#include "AudioTestSupport.h"
#include "support/PresentationFixture.h"

#include "audio/SoundManagerBehaviour.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Game::Presentation::Managers {
namespace {

using Behaviour::SoundManagerBehaviour;

// The clips last half a second, long enough for a second sound to start over the first. They are
// written before the store and the presentation are created.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest()
    {
        folder.WriteClip("AudioClips/UI_open.wav", 0.5F);
        folder.WriteClip("AudioClips/UI_close.wav", 0.5F);
        store = folder.Store();
        presentation = std::make_unique<Testing::PresentationFixture>(world, *store);
        mixer->ExposeVolume("SoundVolume", group);
    }

    SoundManager& Sounds() { return presentation->Context().SoundManager(); }

    // The scene's sound component, started.
    SoundManagerBehaviour& AddComponent()
    {
        GameObject& object = world.CreateGameObject("Sounds");
        auto& behaviour = object.AddComponent<SoundManagerBehaviour>();
        // The group is assigned before the first step, so it is in place when the component starts
        // and its source is routed.
        behaviour.MixerGroup = group;
        world.Step(0.02F);
        return behaviour;
    }

    using GameObject = Engine::GameObject;

    Testing::ResourceFolder folder;
    std::unique_ptr<Engine::ResourceStore> store;
    // The order matters: the group is created from the mixer, so the mixer has to be initialised
    // first. The world likewise comes before the presentation that is built on it.
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Create("Main");
    std::shared_ptr<Engine::AudioMixerGroup> group = mixer->AddGroup("Sounds");
    Engine::World world;
    std::unique_ptr<Testing::PresentationFixture> presentation;
};

TEST_F(SoundManagerTest, IsSoundActiveFollowsTheMixersVolume)
{
    SoundManagerBehaviour& behaviour = AddComponent();
    struct Case {
        float decibels;
        bool active;
    };
    // Sound counts as active from 0 decibels upwards. Even -0.5, which would still be audible, is
    // reported as off, while 6 is on.
    for (const Case c : {Case{0.0F, true}, Case{-80.0F, false}, Case{-0.5F, false}, Case{6.0F, true}}) {
        SCOPED_TRACE(c.decibels);
        mixer->SetFloat("SoundVolume", c.decibels);
        EXPECT_EQ(behaviour.IsSoundActive(), c.active);
        EXPECT_EQ(Sounds().Enabled(), c.active);
    }
    // A parameter that cannot be read counts as full volume.
    behaviour.VolumePropertyName = "Unknown";
    EXPECT_TRUE(behaviour.IsSoundActive());
}

TEST_F(SoundManagerTest, AttachingAppliesTheSwitchesToTheMixer)
{
    EXPECT_FALSE(Sounds().Enabled()) << "no component yet";
    // The mixer starts out silent, so the 0 decibels read later can only come from attaching the
    // component.
    mixer->SetFloat("SoundVolume", -80.0F);
    SoundManagerBehaviour& behaviour = AddComponent();
    EXPECT_EQ(Sounds().ActiveBehaviour(), &behaviour);
    EXPECT_TRUE(Sounds().Enabled()) << "sounds start switched on";
    // The starting value differs from the expected 0, so a read that left the variable untouched
    // would be noticed.
    float volume = -1.0F;
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", volume));
    EXPECT_FLOAT_EQ(volume, 0.0F);
    EXPECT_EQ(behaviour.AudioSource()->OutputAudioMixerGroup(), group)
        << "the component's own source goes through the group";
}

TEST_F(SoundManagerTest, EnableSwitchAndVideoMuteTogetherDecide)
{
    AddComponent();
    struct Case {
        bool enabled;
        bool videoMute;
        bool on;
    };
    // The four cases are the full truth table: sound is on only when enabled is true and the video
    // mute is false. Each case sets both switches, so none depends on the one before.
    for (const Case c :
        {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", video mute " << c.videoMute);
        Sounds().SetEnabled(c.enabled);
        Sounds().SetVideoRewardMute(c.videoMute);
        EXPECT_EQ(Sounds().Enabled(), c.on);
    }
    // After the rewarded video closes, the enable switch decides again.
    Sounds().SetEnabled(true);
    Sounds().SetVideoRewardMute(true);
    Sounds().SetVideoRewardMute(false);
    EXPECT_TRUE(Sounds().Enabled());
}

// The first sound is played as the source's clip, while a later one is layered on as an extra
// voice so that it does not cut the first short.
TEST_F(SoundManagerTest, InterfaceSoundsPlayOnTheComponentAndOverlap)
{
    SoundManagerBehaviour& behaviour = AddComponent();
    Sounds().PlayAudioClip(GenericAudioClip::popup_open);
    Engine::AudioSource& source = *behaviour.AudioSource();
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_EQ(source.Clip()->Name(), "UI_open");
    EXPECT_TRUE(source.IsPlaying());

    // A second sound while the first plays goes over it, leaving the clip.
    Sounds().PlayAudioClip(GenericAudioClip::popup_close);
    EXPECT_EQ(source.Clip()->Name(), "UI_open");
    const auto voices = source.ActiveVoices();
    // Voice 0 is the clip that was already playing, and voice 1 is the sound laid over it.
    ASSERT_EQ(voices.size(), 2U);
    EXPECT_EQ(voices[1].clip->Name(), "UI_close");

    // Once nothing plays, the next sound becomes the clip.
    for (int i = 0; i < 30; ++i) {
        // Thirty frames of 0.02 seconds make 0.6 seconds, which outlasts both 0.5 second clips.
        world.Step(0.02F);
    }
    ASSERT_FALSE(source.IsPlaying());
    Sounds().PlayAudioClip("UI_close");
    EXPECT_EQ(source.Clip()->Name(), "UI_close");
}

// A request made while muted is dropped: the source does not start playing at all, rather than
// running silently at zero volume.
TEST_F(SoundManagerTest, SoundsAskedForWhileOffAreNotPlayed)
{
    SoundManagerBehaviour& behaviour = AddComponent();
    Sounds().SetVideoRewardMute(true);
    Sounds().PlayAudioClip(GenericAudioClip::popup_open);
    EXPECT_FALSE(behaviour.AudioSource()->IsPlaying());
}

TEST_F(SoundManagerTest, MissingClipsWarnAndUnknownKeysStayQuiet)
{
    SoundManagerBehaviour& behaviour = AddComponent();
    Engine::LogCapture log;
    // The capital O makes this a different name from UI_open, since clip names match exactly.
    Sounds().PlayAudioClip("UI_Open");
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
        (std::vector<std::string>{"[Audio] Clip file not found: UI_Open"}));
    log.Clear();
    // The value 7 has no file name in the table, so the lookup gives nullopt and both calls end
    // without a warning. A warning is kept for a name that was given but has no clip.
    Sounds().PlayAudioClip(static_cast<GenericAudioClip>(7));
    Sounds().PlayAudioClipSpatial(static_cast<GenericAudioClip>(7), behaviour.GetGameObject(), true);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_FALSE(behaviour.AudioSource()->IsPlaying());
    EXPECT_EQ(GenericAudioClipFileNames::GetFileName(static_cast<GenericAudioClip>(7)), std::nullopt);
    EXPECT_EQ(GenericAudioClipFileNames::GetFileName(GenericAudioClip::popup_close), "UI_close");
}

TEST_F(SoundManagerTest, ADestroyedComponentCountsAsAbsent)
{
    SoundManagerBehaviour& behaviour = AddComponent();
    world.Destroy(behaviour.GetGameObject());
    world.Step(0.02F);
    // Once the component is gone the manager reports sounds as off, whatever its own switches say,
    // because there is no component to play them.
    EXPECT_EQ(Sounds().ActiveBehaviour(), nullptr);
    EXPECT_FALSE(Sounds().Enabled());
    Sounds().PlayAudioClip(GenericAudioClip::popup_open); // nothing to play on, nothing happens
    try {
        Sounds().AssertActiveBehaviourExists();
        FAIL() << "expected the assertion to throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Sound Manager Behaviour does not exist");
    }
    // A new component takes over by attaching again.
    SoundManagerBehaviour& next = AddComponent();
    EXPECT_EQ(Sounds().ActiveBehaviour(), &next);
}

// Spatial sounds belong to the target object and not to the shared component. The coin starts
// without an audio source, so the first call has to add one and route it to the group.
TEST_F(SoundManagerTest, SpatialSoundsPlayOnTheTargetsOwnSourceThroughTheGroup)
{
    AddComponent();
    GameObject& coin = world.CreateGameObject("Coin");
    Sounds().PlayAudioClipSpatial("UI_open", coin, true);
    Engine::AudioSource* source = coin.GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->OutputAudioMixerGroup(), group);
    EXPECT_EQ(source->Clip()->Name(), "UI_open");
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());

    // The one-shot joins the looping clip on the same source, giving two voices, and changes
    // neither the clip nor the loop flag.
    Sounds().PlayOneShotSpatial(GenericAudioClip::popup_close, coin);
    EXPECT_EQ(source->Clip()->Name(), "UI_open");
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->ActiveVoices().size(), 2U);
    EXPECT_EQ(coin.GetComponents<Engine::AudioSource>().size(), 1U) << "an existing source is reused";

    // A missing name leaves the source without a clip, and says nothing.
    Engine::LogCapture log;
    // Unlike PlayAudioClip, the spatial call does not warn about an unknown name. It also clears
    // the clip that was there, so the looping sound is not kept.
    Sounds().PlayAudioClipSpatial("missing", coin, false);
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

} // namespace
} // namespace Game::Presentation::Managers
