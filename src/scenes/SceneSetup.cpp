#include "scenes/SceneSetup.h"

#include "app/game/AppInitializer.h"
#include "app/game/ApplicationContextComponent.h"
#include "app/game/RestartGameBehaviour.h"
#include "audio/MusicManagerBehaviour.h"
#include "audio/SoundManagerBehaviour.h"
#include "definitions/MusicPlaylistDefinition.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Scenes {

namespace {

// The template that carries the application component; the start-up scene instantiates it.
Engine::GameObject& ApplicationContextTemplate(Engine::World& world)
{
    for (Engine::GameObject* existing : world.Templates().GetRootGameObjects()) {
        if (existing->Name() == "ApplicationContext") {
            return *existing;
        }
    }
    Engine::GameObject& templ = world.CreateTemplate("ApplicationContext");
    templ.AddComponent<Corvane::Common::ApplicationContextComponent>();
    return templ;
}

void BuildAppScene(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    Engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    Engine::GameObject& graphics = canvas.CreateChild("StartupGraphics");
    Engine::GameObject& initializerObject = scene.CreateGameObject("AppInitializer");
    auto& initializer = initializerObject.AddComponent<AppInitializer>();
    initializer.Canvas = canvas;
    initializer.GraphicsRoot = graphics;
    initializer.ApplicationContextTemplate = ApplicationContextTemplate(world);
}

void BuildStartScene(Engine::Scene& scene) { scene.CreateGameObject("StartScreen"); }

// The mixer of the game: music and sounds in groups of their own; the sounds' volume is the switch the
// settings screen turns.
struct GameMixer {
    std::shared_ptr<Engine::AudioMixerGroup> Music;
    std::shared_ptr<Engine::AudioMixerGroup> Sounds;
};

GameMixer CreateMixer()
{
    auto mixer = Engine::AudioMixer::Create("GameMixer");
    GameMixer groups{mixer->AddGroup("Music"), mixer->AddGroup("Sounds")};
    mixer->ExposeVolume("SoundVolume", groups.Sounds);
    return groups;
}

void BuildManagementScene(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    const GameMixer mixer = CreateMixer();
    Engine::GameObject& managers = scene.CreateGameObject("Managers");

    Engine::GameObject& music = managers.CreateChild("Music");
    auto& musicSource = music.AddComponent<Engine::AudioSource>();
    musicSource.SetOutputAudioMixerGroup(mixer.Music);
    auto& musicBehaviour = music.AddComponent<Game::Behaviour::MusicManagerBehaviour>();
    if (auto* resources = world.FindService<Engine::ResourceStore>()) {
        if (resources->HasLoader<Engine::AudioClip>()) {
            musicBehaviour.AudioClips = resources->LoadAll<Engine::AudioClip>("Music");
        }
        musicBehaviour.MusicDefinitions =
            resources->LoadData<std::vector<Definitions::Game::MusicPlaylistDefinition>>("Music/Playlist").value_or(
                std::vector<Definitions::Game::MusicPlaylistDefinition>{});
    }

    Engine::GameObject& sounds = managers.CreateChild("Sounds");
    auto& soundSource = sounds.AddComponent<Engine::AudioSource>();
    soundSource.SetOutputAudioMixerGroup(mixer.Sounds);
    sounds.AddComponent<Game::Behaviour::SoundManagerBehaviour>().MixerGroup = mixer.Sounds;
}

void BuildGameScene(Engine::Scene& scene) { scene.CreateGameObject("Game"); }

void BuildGameRestarter(Engine::Scene& scene)
{
    scene.CreateGameObject("Restarter").AddComponent<Corvane::Common::RestartGameBehaviour>();
}

} // namespace

void RegisterScenes(Engine::World& world)
{
    world.RegisterScene("AppScene", BuildAppScene);
    world.RegisterScene("StartScene", BuildStartScene);
    world.RegisterScene("ManagementScene", BuildManagementScene);
    world.RegisterScene("GameScene", BuildGameScene);
    world.RegisterScene("GameRestarter", BuildGameRestarter);
}

} // namespace Scenes
