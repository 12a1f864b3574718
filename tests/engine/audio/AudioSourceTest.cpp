/*
 * Tests mixer volumes, audio sources and the audio device that makes sources audible. Sources keep
 * their own list of voices and advance it with the world's time, so most tests need no device and
 * simply step a world in 0.02 s frames. Gain comes from the source's volume and mute, the
 * one-shot's scale and the mixer groups above it. The device tests then check that a step carries
 * the sources' state onto SDL channels, and that the Null backend leaves that state unchanged
 * while playing nothing.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstdlib>

namespace Engine {
namespace {

// A clip of `seconds` at 100 Hz: lengths come out exact in the tests' 0.02 s frames.
std::shared_ptr<AudioClip> ClipOf(const char* name, float seconds)
{
    // The conversion cuts off fractions, so lengths should be whole hundredths of a second: 0.1 s
    // gives 10 frames.
    return AudioClip::Create(name, static_cast<std::size_t>(seconds * 100.0F), 1, 100);
}

TEST(AudioMixerTest, ExposedVolumeIsReadAndWrittenInDecibels)
{
    const auto mixer = AudioMixer::Create("Main");
    const auto sounds = mixer->AddGroup("Sounds");
    mixer->ExposeVolume("SoundVolume", sounds);

    // A value no volume can have, so the check proves that GetFloat wrote to it. A newly exposed
    // volume starts at 0 dB, which is gain 1.
    float value = 123.0F;
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", value));
    EXPECT_FLOAT_EQ(value, 0.0F);
    EXPECT_FLOAT_EQ(sounds->EffectiveGain(), 1.0F);

    struct Case {
        float set;
        float read;
        float gain;
    };
    // Gain is 10^(dB / 20): -20 dB gives 0.1 and +20 dB gives 10. Input is held between -80 and
    // 20, so -200 reads back as -80 and 40 as 20. The lower end counts as silence: the formula
    // would give 0.0001 there, and the tolerance is tight enough to tell that from 0.
    for (const Case c : {Case{-80.0F, -80.0F, 0.0F}, Case{-200.0F, -80.0F, 0.0F}, Case{-20.0F, -20.0F, 0.1F},
             Case{40.0F, 20.0F, 10.0F}, Case{0.0F, 0.0F, 1.0F}}) {
        SCOPED_TRACE(c.set);
        EXPECT_TRUE(mixer->SetFloat("SoundVolume", c.set));
        EXPECT_TRUE(mixer->GetFloat("SoundVolume", value));
        EXPECT_FLOAT_EQ(value, c.read);
        EXPECT_NEAR(sounds->EffectiveGain(), c.gain, 1e-5F);
    }

    // An unknown name must report false and leave the caller's variable as it was.
    value = 5.0F;
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", -80.0F));
    EXPECT_FALSE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, 5.0F);
}

TEST(AudioMixerTest, GroupsScaleEverythingBelowThemAndKeepTheirMixerAlive)
{
    // Declared outside the block so that this group is the one handle left when the mixer's own
    // pointer goes away.
    std::shared_ptr<AudioMixerGroup> effects;
    {
        const auto mixer = AudioMixer::Create("Main");
        const auto sounds = mixer->AddGroup("Sounds");
        effects = mixer->AddGroup("Effects", sounds);
        mixer->ExposeVolume("MasterVolume", mixer->Master());
        // Set on the master, two levels above Effects, and expected to silence that group at the
        // end.
        mixer->SetFloat("MasterVolume", -80.0F);
        // A group added without a parent hangs below Master. FindGroup takes a full path as well
        // as a bare name.
        EXPECT_EQ(effects->Path(), "Master/Sounds/Effects");
        EXPECT_EQ(mixer->FindGroup("Master/Sounds"), sounds);
        EXPECT_EQ(mixer->FindGroup("Effects"), effects);
        EXPECT_EQ(mixer->FindGroup("Music"), nullptr);

        const auto other = AudioMixer::Create("Other");
        // Groups of one mixer must not be used as parent or target in another.
        EXPECT_THROW(other->AddGroup("x", sounds), std::invalid_argument);
        EXPECT_THROW(other->ExposeVolume("x", sounds), std::invalid_argument);
    }
    // The mixer handle is gone; the group still reaches it.
    EXPECT_EQ(effects->GetAudioMixer().Name(), "Main");
    EXPECT_FLOAT_EQ(effects->EffectiveGain(), 0.0F);
}

// One active object with one source and no audio device: all that these tests observe is the
// source's own bookkeeping. The members are built in the order written, each from the one before.
class AudioSourceTest : public ::testing::Test {
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            world.Step(0.02F);
        }
    }

    World world;
    GameObject& object = world.CreateGameObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthInGameTime)
{
    source.SetClip(ClipOf("beep", 0.1F));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Step(4); // 0.08 s
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.08F, 1e-4F);
    // Once over, the clip rewinds, so Time() reads 0 and not the clip's length.
    Step(2); // 0.12 s: the clip is over
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0F);
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped)
{
    source.SetClip(ClipOf("loop", 0.1F));
    source.SetLoop(true);
    source.Play();
    // 12 frames are 0.24 s: two full rounds of 0.1 s and 0.04 s into the third.
    Step(12);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.04F, 1e-4F);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays)
{
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // A clip without frames is treated like no clip at all, so a loop over zero length cannot
    // arise from it.
    source.SetClip(AudioClip::Create("empty", 0, 1, 100));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MutedSourceStillCountsAsPlaying)
{
    source.SetClip(ClipOf("beep", 1.0F));
    source.Play();
    source.SetMute(true);
    EXPECT_TRUE(source.IsPlaying());
    // Muting takes the gain to 0 but keeps the voice, so the clip runs on and still ends on time.
    const auto voices = source.ActiveVoices();
    ASSERT_EQ(voices.size(), 1U);
    EXPECT_FLOAT_EQ(source.EffectiveGain(voices.front()), 0.0F);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingClipOrLoop)
{
    const auto music = ClipOf("music", 1.0F);
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(ClipOf("ding", 0.1F), 0.5F);
    EXPECT_EQ(source.Clip(), music);
    EXPECT_TRUE(source.Loop());
    EXPECT_EQ(source.ActiveVoices().size(), 2U);

    // Set after both sounds began and still applied to both. The one-shot's own scale multiplies
    // it: 0.8 * 0.5 = 0.4. The clip's voice comes first in the list, the one-shot second.
    source.SetVolume(0.8F);
    const auto voices = source.ActiveVoices();
    EXPECT_FLOAT_EQ(source.EffectiveGain(voices[0]), 0.8F);
    EXPECT_FLOAT_EQ(source.EffectiveGain(voices[1]), 0.4F);

    // 0.12 s outlasts the 0.1 s one-shot, while the looping clip stays.
    Step(6);
    EXPECT_EQ(source.ActiveVoices().size(), 1U);
}

TEST_F(AudioSourceTest, AOneShotAloneCountsAsPlaying)
{
    source.PlayOneShot(ClipOf("ding", 0.1F));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), nullptr);
    Step(6);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsPlaybackAndRefusesNewPlays)
{
    source.SetClip(ClipOf("music", 10.0F));
    source.Play();
    source.PlayOneShot(ClipOf("ding", 10.0F));
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());

    // Created after the deactivation, so what it catches comes from the refused Play below.
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne)
{
    source.SetClip(ClipOf("a", 10.0F));
    source.Play();
    source.SetClip(ClipOf("b", 10.0F));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled)
{
    GameObject& other = world.CreateGameObject("Other");
    // The object stays inactive until the clip is set, because the source starts by itself at
    // activation and needs its clip by then. Play on awake is on by default.
    other.SetActive(false);
    AudioSource& autoplay = other.AddComponent<AudioSource>();
    autoplay.SetClip(ClipOf("a", 1.0F));
    other.SetActive(true);
    EXPECT_TRUE(autoplay.IsPlaying());
}

TEST_F(AudioSourceTest, MixerGroupVolumeReachesTheSource)
{
    const auto mixer = AudioMixer::Create("Main");
    const auto group = mixer->AddGroup("Sounds");
    mixer->ExposeVolume("SoundVolume", group);
    source.SetOutputAudioMixerGroup(group);
    source.SetClip(ClipOf("a", 1.0F));
    source.Play();
    // Changed while the clip is playing: the gain follows at the next reading, without a restart.
    mixer->SetFloat("SoundVolume", -80.0F);
    EXPECT_FLOAT_EQ(source.EffectiveGain(source.ActiveVoices().front()), 0.0F);
    mixer->SetFloat("SoundVolume", 0.0F);
    EXPECT_FLOAT_EQ(source.EffectiveGain(source.ActiveVoices().front()), 1.0F);
}

TEST_F(AudioSourceTest, CopiesTakeSettingsButNotPlayback)
{
    GameObject& templateObject = world.CreateTemplate("Template");
    AudioSource& original = templateObject.AddComponent<AudioSource>();
    original.SetClip(ClipOf("a", 1.0F));
    original.SetLoop(true);
    original.SetVolume(0.3F);
    // Otherwise the copy could start by itself on awake, and the last check would say nothing
    // about copied playback.
    original.SetPlayOnAwake(false);
    GameObject& copy = world.Instantiate(templateObject);
    const AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Clip(), original.Clip());
    EXPECT_TRUE(copied->Loop());
    EXPECT_FLOAT_EQ(copied->Volume(), 0.3F);
    EXPECT_FALSE(copied->IsPlaying());
}

TEST(AudioDeviceTest, NullBackendKeepsTheSameStateAndPlaysNothing)
{
    World world;
    AudioDevice device(world, AudioBackend::Null);
    AudioSource& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(ClipOf("a", 0.1F));
    source.Play();
    // Gives the device a chance to pick up the source. The source counts as playing while the
    // device has no voice for it.
    world.Step(0.02F);
    EXPECT_EQ(device.Backend(), AudioBackend::Null);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.PlayingVoiceCount(), 0U);
}

TEST(AudioDeviceTest, UnopenableDeviceFallsBackToNullWithOneWarning)
{
    // Each test runs in a process of its own, so the driver setting stays here.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    World world;
    AudioDevice device(world, AudioBackend::Sdl);
    AudioSource& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(ClipOf("a", 1.0F));
    source.Play();
    // Several steps, to show that the failed opening is reported once and not again on every
    // frame.
    for (int i = 0; i < 5; ++i) {
        world.Step(0.02F);
    }
    EXPECT_EQ(device.Backend(), AudioBackend::Null);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 1U);
    EXPECT_TRUE(log.Contains("audio device could not be opened"));
}

TEST(AudioDeviceTest, SdlBackendMirrorsSourcesOntoChannels)
{
    // SDL's dummy driver opens like a sound card and plays into nothing.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world;
    AudioDevice device(world, AudioBackend::Sdl);
    ASSERT_EQ(device.Backend(), AudioBackend::Sdl);

    GameObject& object = world.CreateGameObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    // Both clips last 10 s, far longer than the test, so a falling voice count comes from the
    // calls made here and not from a clip ending.
    source.SetClip(AudioClip::Create("long", 44100 * 10, 2, 44100));
    source.Play();
    source.PlayOneShot(AudioClip::Create("ding", 44100 * 10, 1, 44100));
    // The device takes over changes during a world step, so each change below is followed by one
    // before the count is read.
    world.Step(0.02F);
    EXPECT_EQ(device.PlayingVoiceCount(), 2U);

    // A restart is a new sound: the old channel halts and one takes its place.
    source.Play();
    world.Step(0.02F);
    EXPECT_EQ(device.PlayingVoiceCount(), 2U);

    // Stop ends the one-shot together with the clip, which is why the count falls from 2 to 0 and
    // a later Play brings back just 1.
    source.Stop();
    world.Step(0.02F);
    EXPECT_EQ(device.PlayingVoiceCount(), 0U);

    source.Play();
    world.Step(0.02F);
    EXPECT_EQ(device.PlayingVoiceCount(), 1U);
    object.SetActive(false);
    world.Step(0.02F);
    EXPECT_EQ(device.PlayingVoiceCount(), 0U);
}

TEST(AudioDeviceTest, EitherTheDeviceOrItsWorldMayGoFirst)
{
    {
        // On the heap so that it can be destroyed while the device is still in scope. Sync must
        // then notice that its world is gone.
        auto world = std::make_unique<World>();
        AudioDevice device(*world, AudioBackend::Null);
        world->SetService(&device);
        world->Step(0.02F);
        world.reset();
        EXPECT_NO_THROW(device.Sync());
    }
    World world;
    {
        AudioDevice device(world, AudioBackend::Null);
        // The world stores just the address of a device it does not own. The device has to
        // withdraw it when destroyed, or the lookup and the step after the block would reach a
        // dead object.
        world.SetService(&device);
        world.Step(0.02F);
    }
    EXPECT_EQ(world.FindService<AudioDevice>(), nullptr);
    world.Step(0.02F);
}

TEST(AudioDeviceTest, OnlyOneSdlDeviceOpensAtATime)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world;
    AudioDevice first(world, AudioBackend::Sdl);
    ASSERT_EQ(first.Backend(), AudioBackend::Sdl);
    LogCapture log;
    // first is still alive and holds SDL's audio, so this one must settle for the Null backend and
    // say so in the log instead of throwing.
    AudioDevice second(world, AudioBackend::Sdl);
    EXPECT_EQ(second.Backend(), AudioBackend::Null);
    EXPECT_TRUE(log.Contains("already open"));
}

} // namespace
} // namespace Engine
