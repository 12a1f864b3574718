/*
 * Builds the managers under one "Managers" object: music, sounds, ads and developer tools as
 * children, with the music key switch on the object itself. The mixer is made first, because its
 * two groups are what the music and sound sources play into. Music clips and playlists are read
 * from the resource store and given to the music behaviour right after it is added.
 */
#include "audio/MusicManagerBehaviour.h"
#include "audio/SoundManagerBehaviour.h"
#include "definitions/MusicPlaylistDefinition.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceStore.h"
#include "scenes/SceneBuilders.h"
#include "screens/MusicKeySwitch.h"
#include "services/AdManagerBehaviour.h"
#include "services/ServicesDeveloperTools.h"

#include <memory>
#include <vector>

namespace Scenes {

namespace {

// The mixer of the game: music and sounds in groups of their own; the sounds' volume is the switch the
// settings screen turns.
struct GameMixer {
    std::shared_ptr<Engine::AudioMixerGroup> Music;
    std::shared_ptr<Engine::AudioMixerGroup> Sounds;
};

GameMixer CreateMixer()
{
    auto mixer = Engine::AudioMixer::Create("GameMixer");
    // Braces fill the struct in field order and are evaluated left to right, so the music group is
    // added before the sounds group.
    GameMixer groups{mixer->AddGroup("Music"), mixer->AddGroup("Sounds")};
    // Exposed under a name so that it can be set from elsewhere; the music group gets no such name
    // here.
    mixer->ExposeVolume("SoundVolume", groups.Sounds);
    return groups;
}

} // namespace

void BuildManagementScene(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    const GameMixer mixer = CreateMixer();
    Engine::GameObject& managers = scene.CreateGameObject("Managers");

    Engine::GameObject& music = managers.CreateChild("Music");
    auto& musicSource = music.AddComponent<Engine::AudioSource>();
    musicSource.SetOutputAudioMixerGroup(mixer.Music);
    auto& musicBehaviour = music.AddComponent<Game::Behaviour::MusicManagerBehaviour>();
    // Without a store the music behaviour keeps its default lists, and without a clip loader its
    // default clips; a playlist that cannot be loaded becomes an empty one.
    if (auto* resources = world.FindService<Engine::ResourceStore>()) {
        if (resources->HasLoader<Engine::AudioClip>()) {
            musicBehaviour.AudioClips = resources->LoadAll<Engine::AudioClip>("Music");
        }
        musicBehaviour.MusicDefinitions = resources
                                              ->LoadData<std::vector<Definitions::Game::MusicPlaylistDefinition>>(
                                                  "Music/Playlist")
                                              .value_or(std::vector<Definitions::Game::MusicPlaylistDefinition>{});
    }

    Engine::GameObject& sounds = managers.CreateChild("Sounds");
    auto& soundSource = sounds.AddComponent<Engine::AudioSource>();
    soundSource.SetOutputAudioMixerGroup(mixer.Sounds);
    // The behaviour is given the same group as the source beside it, so both refer to the sounds'
    // volume.
    sounds.AddComponent<Game::Behaviour::SoundManagerBehaviour>().MixerGroup = mixer.Sounds;

    managers.AddComponent<Screens::MusicKeySwitch>();

    managers.CreateChild("Ads").AddComponent<Game::Behaviour::AdManagerBehaviour>();
    managers.CreateChild("ServicesDeveloperTools").AddComponent<Game::Behaviour::ServicesDeveloperTools>();
}

} // namespace Scenes
