/*
 * Drives the music manager and its scene component through simulated frames. The fixture supplies
 * a world, a store and the presentation context that holds the manager; a test adds a component
 * with a playlist and clips, switches music on, and steps the world in frames of 0.02 seconds.
 * What was played is read from the component's audio source, and problems from captured log lines.
 * The last two tests use the build's generated music with a null and an SDL audio device.
 */
#include "AudioTestSupport.h"
#include "support/PresentationFixture.h"

#include "audio/MusicManagerBehaviour.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace Game::Presentation::Managers {
namespace {

using Behaviour::MusicManagerBehaviour;
using Definitions::Game::MusicPlaylistDefinition;

// Builds a silent mono clip in memory, without a file. At 100 Hz a length of 0.1 seconds is 10
// samples, which lasts about five frames of 0.02 seconds.
std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds)
{
    return std::make_shared<Engine::AudioClip>(name, 1, 100,
        std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 100.0F), 0));
}

class MusicManagerTest : public ::testing::Test {
protected:
    MusicManagerTest()
    {
        store = folder.Store();
        presentation = std::make_unique<Testing::PresentationFixture>(world, *store);
    }

    MusicManager& Music() { return presentation->Context().MusicManager(); }

    // A component with the build's generated playlist and music clips from `generated`.
    MusicManagerBehaviour& GeneratedMusic(Engine::ResourceStore& generated)
    {
        // A missing playlist is reported by throwing, because the ASSERT macros return without a
        // value and cannot be used in a function that returns a reference. The component is not
        // stepped here, so the caller has to advance the world before looking at playback.
        const auto playlist = generated.LoadData<std::vector<MusicPlaylistDefinition>>("Music/Playlist");
        if (!playlist || playlist->empty()) {
            throw std::runtime_error("the build's playlist is missing");
        }
        auto& behaviour = world.CreateGameObject("Music").AddComponent<MusicManagerBehaviour>();
        behaviour.MusicDefinitions = *playlist;
        behaviour.AudioClips = generated.LoadAll<Engine::AudioClip>("Music");
        return behaviour;
    }

    // The playlist and the clip names are separate arguments so that a test can list a clip that
    // does not exist. Both are set before the world is stepped, and the one step lets the
    // component start.
    MusicManagerBehaviour& AddComponent(std::vector<MusicPlaylistDefinition> playlist,
        const std::vector<std::string>& clips)
    {
        auto& behaviour = world.CreateGameObject("Music").AddComponent<MusicManagerBehaviour>();
        behaviour.MusicDefinitions = std::move(playlist);
        for (const std::string& name : clips) {
            behaviour.AudioClips.push_back(Clip(name, 0.1F));
        }
        world.Step(0.02F);
        return behaviour;
    }

    // The first `count` clips the source takes on, one entry per change (frames are capped).
    std::vector<std::string> Listen(MusicManagerBehaviour& behaviour, std::size_t count)
    {
        std::vector<std::string> heard;
        const Engine::AudioClip* last = nullptr;
        // The cap stands for 20 simulated seconds, so a player that gets stuck gives a short list
        // and a failed comparison instead of a hanging test.
        for (int frame = 0; frame < 1000 && heard.size() < count; ++frame) {
            world.Step(0.02F);
            const auto& clip = behaviour.AudioSource()->Clip();
            // A clip is recorded when the source's pointer changes, so a clip that stays on for
            // several frames counts once. A frame without a clip resets the pointer, and the same
            // clip would then be recorded again.
            if (clip && clip.get() != last) {
                heard.push_back(clip->Name());
            }
            last = clip.get();
        }
        return heard;
    }

    // Members are destroyed from the bottom up: the presentation goes before the world and store
    // it was built on, and the folder is removed last.
    Testing::ResourceFolder folder;
    std::unique_ptr<Engine::ResourceStore> store;
    Engine::World world;
    std::unique_ptr<Testing::PresentationFixture> presentation;
};

TEST_F(MusicManagerTest, MusicStartsOffSoTheComponentSwitchesItselfOffOnAttaching)
{
    // The nested braces spell a playlist of one track whose sound list holds the single name "a".
    MusicManagerBehaviour& behaviour = AddComponent({{{"a"}}}, {"a"});
    EXPECT_EQ(Music().ActiveBehaviour(), &behaviour);
    EXPECT_FALSE(behaviour.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Music().Enabled());
    ASSERT_NE(behaviour.AudioSource(), nullptr);
    EXPECT_FALSE(behaviour.AudioSource()->Loop());

    // Switching on makes the component's object active again, but the clip is checked only after a
    // further frame has run.
    Music().SetEnabled(true);
    EXPECT_TRUE(Music().Enabled());
    world.Step(0.02F);
    EXPECT_EQ(behaviour.AudioSource()->Clip()->Name(), "a");
    EXPECT_TRUE(behaviour.AudioSource()->IsPlaying());
}

TEST_F(MusicManagerTest, PlaysTheClipsOfEachTrackInOrderRoundAndRound)
{
    MusicManagerBehaviour& behaviour = AddComponent({{{"t0c0", "t0c1"}}, {{"t1c0"}}}, {"t0c0", "t0c1", "t1c0"});
    Music().SetEnabled(true);
    // Five entries cover both tracks and the return to the first: t0c0 and t0c1, then t1c0, then
    // t0c0 and t0c1 again. Stopping at three would not show the wrap.
    EXPECT_EQ(Listen(behaviour, 5), (std::vector<std::string>{"t0c0", "t0c1", "t1c0", "t0c0", "t0c1"}));
}

TEST_F(MusicManagerTest, AMissingClipIsReportedAndSkippedOnTheNextFrame)
{
    MusicManagerBehaviour& behaviour = AddComponent({{{"a", "missing", "b"}}}, {"a", "b"});
    Music().SetEnabled(true);
    Engine::LogCapture log;
    // Listening ends when "b" starts, before the playlist comes round to the missing name again,
    // so exactly one warning is expected.
    EXPECT_EQ(Listen(behaviour, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
        (std::vector<std::string>{
            "[MusicManagerBehaviour] Audio clip: missing does not exists in the music track list"}));
}

// With nothing to play, a search for the next clip could loop without end or log on every frame.
// Ten frames must pass with one error in total, and the two causes have different messages.
TEST_F(MusicManagerTest, APlaylistWithoutAnyClipNameIsReportedOnceInsteadOfSearchedForEver)
{
    struct Case {
        const char* name;
        std::vector<MusicPlaylistDefinition> playlist;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"no tracks", {}, "[MusicManagerBehaviour] The music playlist has no tracks; the music stays silent"},
        {"only empty tracks", {{{}}, {{}}, {{}}},
            "[MusicManagerBehaviour] No track of the music playlist names a clip; the music stays silent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture opens before the component is added, so an error logged during its first
        // step is counted as well.
        Engine::LogCapture log;
        MusicManagerBehaviour& behaviour = AddComponent(c.playlist, {"a"});
        Music().SetEnabled(true);
        for (int i = 0; i < 10; ++i) {
            world.Step(0.02F);
        }
        EXPECT_FALSE(behaviour.AudioSource()->IsPlaying());
        EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{c.logged}));
        // Each case adds a component of its own, so the old one is destroyed before the next
        // begins.
        world.Destroy(behaviour.GetGameObject());
    }
}

TEST_F(MusicManagerTest, AnEmptyTrackAmongOthersIsPassedOver)
{
    MusicManagerBehaviour& behaviour = AddComponent({{{"a"}}, {{}}, {{"b"}}}, {"a", "b"});
    Music().SetEnabled(true);
    // Two full rounds are heard, so the empty track is passed over both times and never ends the
    // cycle.
    EXPECT_EQ(Listen(behaviour, 4), (std::vector<std::string>{"a", "b", "a", "b"}));
}

// Coming back always clears the mute and does not restore the earlier state: a source muted before
// the interruption is audible after it. Code that needs a lasting mute cannot rely on this flag
// alone.
TEST_F(MusicManagerTest, FocusAndPauseMuteAndUnmuteWhateverTheSourceWasBefore)
{
    MusicManagerBehaviour& behaviour = AddComponent({{{"a"}}}, {"a"});
    Music().SetEnabled(true);
    world.Step(0.02F);
    Engine::AudioSource& source = *behaviour.AudioSource();

    struct Case {
        const char* name;
        bool mutedBefore;
        bool pause; // else focus
    };
    // The two signals have opposite senses: leaving the application is pause true but focus false.
    // The branches below send the leaving value first and the returning value second.
    for (const Case c : {Case{"focus", false, false}, Case{"focus while muted", true, false},
             Case{"pause", false, true}, Case{"pause while muted", true, true}}) {
        SCOPED_TRACE(c.name);
        source.SetMute(c.mutedBefore);
        if (c.pause) {
            world.SendApplicationPause(true);
        } else {
            world.SendApplicationFocus(false);
        }
        EXPECT_TRUE(source.Mute());
        if (c.pause) {
            world.SendApplicationPause(false);
        } else {
            world.SendApplicationFocus(true);
        }
        EXPECT_FALSE(source.Mute());
    }
}

TEST_F(MusicManagerTest, TheRewardedVideoMuteSwitchesTheComponentOffAndBack)
{
    MusicManagerBehaviour& behaviour = AddComponent({{{"a"}}}, {"a"});
    Music().SetEnabled(true);
    world.Step(0.02F);
    Music().SetVideoRewardMute(true);
    EXPECT_FALSE(behaviour.GetGameObject().ActiveSelf());
    EXPECT_FALSE(behaviour.AudioSource()->IsPlaying()) << "switching off stops the music";
    Music().SetVideoRewardMute(false);
    EXPECT_TRUE(behaviour.GetGameObject().ActiveSelf());
    // With the switch off, a complete mute and unmute must leave the object inactive. Ending the
    // video mute therefore consults the enable switch and does not simply activate the component.
    Music().SetEnabled(false);
    Music().SetVideoRewardMute(true);
    Music().SetVideoRewardMute(false);
    EXPECT_FALSE(behaviour.GetGameObject().ActiveSelf()) << "back to what the enable switch says";
}

TEST_F(MusicManagerTest, ADestroyedComponentCountsAsAbsent)
{
    // Playing a clip by name needs a component and throws without one, while SetEnabled further
    // down accepts its absence.
    EXPECT_THROW(Music().PlayMusic("a"), std::runtime_error);
    MusicManagerBehaviour& behaviour = AddComponent({{{"a"}}}, {"a"});
    EXPECT_NO_THROW(Music().PlayMusic("a"));
    world.Destroy(behaviour.GetGameObject());
    // The world is stepped after the destroy call before the manager is asked, and from then on it
    // must report no component in place of a stale pointer.
    world.Step(0.02F);
    EXPECT_EQ(Music().ActiveBehaviour(), nullptr);
    EXPECT_FALSE(Music().Enabled());
    EXPECT_NO_THROW(Music().SetEnabled(true));
    try {
        Music().AssertActiveBehaviourExists();
        FAIL() << "expected the assertion to throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Music Manager Behaviour does not exist");
    }
}

// Playback time must come from clip lengths alone. Loading samples here would cost a run without
// sound the decoding work for nothing, so every clip is checked to be still unloaded at the end.
TEST_F(MusicManagerTest, WithoutASoundDeviceNoSamplesAreRead)
{
    // A headless run: the music and effects play for their lengths, and not one sample leaves its file.
    Engine::AudioDevice device(world, Engine::AudioBackend::Null);
    Engine::ResourceStore generated{std::filesystem::path(ZAREZORA_ASSETS_DIR) / "Resources"};
    Engine::RegisterAudioClipLoader(generated);
    auto& behaviour = GeneratedMusic(generated);
    const auto effects = generated.LoadAll<Engine::AudioClip>("AudioClips");
    ASSERT_FALSE(effects.empty());
    auto& effectSource = world.CreateGameObject("Effects").AddComponent<Engine::AudioSource>();
    Music().SetEnabled(true);
    // Each effect is started over the ones before it and given one frame, which also moves the
    // music along on its own source.
    for (const auto& effect : effects) {
        effectSource.PlayOneShot(effect);
        world.Step(0.02F);
    }
    ASSERT_NE(behaviour.AudioSource()->Clip(), nullptr);
    EXPECT_TRUE(behaviour.AudioSource()->IsPlaying());
    EXPECT_GT(behaviour.AudioSource()->Clip()->Length(), 1.0F) << "the length comes from the file's pages";
    for (const auto& clip : behaviour.AudioClips) {
        EXPECT_FALSE(clip->SamplesLoaded()) << clip->Name();
    }
    for (const auto& clip : effects) {
        EXPECT_FALSE(clip->SamplesLoaded()) << clip->Name();
    }
}

TEST_F(MusicManagerTest, TheGeneratedPlaylistPlaysThroughTheSoundDevice)
{
    // The build's generated music and playlist, heard through SDL_mixer (SDL's dummy driver here).
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The driver variable has to be set before the device opens. Its last argument, 0, keeps a
    // driver already chosen in the environment.
    Engine::AudioDevice device(world, Engine::AudioBackend::Sdl);
    // The voice counts below are meant to describe SDL playback, so the test stops here if the
    // device ended up with another backend.
    ASSERT_EQ(device.Backend(), Engine::AudioBackend::Sdl);
    Engine::ResourceStore generated{std::filesystem::path(ZAREZORA_ASSETS_DIR) / "Resources"};
    Engine::RegisterAudioClipLoader(generated);
    auto& behaviour = GeneratedMusic(generated);
    world.Step(0.02F);
    EXPECT_EQ(device.PlayingVoiceCount(), 0U) << "music starts off";
    Music().SetEnabled(true);
    world.Step(0.02F);
    ASSERT_NE(behaviour.AudioSource()->Clip(), nullptr);
    // After one frame with music on, the source holds the first clip of the first track, and the
    // device reports that one voice.
    EXPECT_EQ(behaviour.AudioSource()->Clip()->Name(), behaviour.MusicDefinitions.front().SoundList.front());
    EXPECT_EQ(device.PlayingVoiceCount(), 1U);
    EXPECT_TRUE(behaviour.AudioSource()->Clip()->Streamed());
    for (const auto& clip : behaviour.AudioClips) {
        EXPECT_FALSE(clip->SamplesLoaded()) << clip->Name() << " is streamed from its file";
    }
    Music().SetEnabled(false);
    // The device's voice count is read after another frame, as it was when music was switched on.
    world.Step(0.02F);
    EXPECT_EQ(device.PlayingVoiceCount(), 0U);
}

} // namespace
} // namespace Game::Presentation::Managers
