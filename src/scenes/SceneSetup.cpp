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
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/StatisticsOverlay.h"
#include "gestures/InputGestures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include <vector>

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
        musicBehaviour.MusicDefinitions = resources
                                              ->LoadData<std::vector<Definitions::Game::MusicPlaylistDefinition>>(
                                                  "Music/Playlist")
                                              .value_or(std::vector<Definitions::Game::MusicPlaylistDefinition>{});
    }

    Engine::GameObject& sounds = managers.CreateChild("Sounds");
    auto& soundSource = sounds.AddComponent<Engine::AudioSource>();
    soundSource.SetOutputAudioMixerGroup(mixer.Sounds);
    sounds.AddComponent<Game::Behaviour::SoundManagerBehaviour>().MixerGroup = mixer.Sounds;
}

// The runner's view: x is the running direction, y up, z across the five rows (0.5 to 4.5).
constexpr float RowsWidth = 5.0F;
constexpr float LaneLength = 10.0F;

std::shared_ptr<Engine::Mesh> LaneMesh()
{
    auto mesh = std::make_shared<Engine::Mesh>("Lane");
    const std::vector<Engine::Vector3> vertices{{0.0F, 0.0F, 0.0F}, {LaneLength, 0.0F, 0.0F}, {0.0F, 0.0F, RowsWidth},
        {LaneLength, 0.0F, RowsWidth}};
    // The mat's slats run along the texture's vertical axis, which goes across the rows here.
    const std::vector<Engine::Vector2> uv{{0.0F, 0.0F}, {0.0F, 2.0F}, {1.0F, 0.0F}, {1.0F, 2.0F}};
    const std::vector<int> triangles{0, 2, 1, 1, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name)
{
    auto* resources = world.FindService<Engine::ResourceStore>();
    if (resources == nullptr || !resources->HasLoader<Engine::Sprite>()) {
        return nullptr;
    }
    return resources->Load<Engine::Sprite>("Sprites/" + name);
}

Engine::GameObject& Billboard(Engine::GameObject& parent, const std::string& name,
    std::shared_ptr<Engine::Sprite> sprite, const Engine::Vector3& position, float scale, int order)
{
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(position);
    // Sprites face the camera, which looks along the running direction.
    object.GetTransform().SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
    object.GetTransform().SetLocalScale({scale, scale, scale});
    object.AddComponent<Engine::SortingGroup>().SetSortingOrder(order);
    object.AddComponent<Engine::SpriteRenderer>().SetSprite(std::move(sprite));
    return object;
}

void BuildGameScene(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    Engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(Engine::Camera::MainCameraTag);
    cameraObject.GetTransform().SetPosition({-5.0F, 4.5F, RowsWidth / 2.0F});
    cameraObject.GetTransform().SetEulerAngles({22.0F, 90.0F, 0.0F});
    cameraObject.AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color(0.55F, 0.80F, 0.97F, 1.0F));

    // Far to near: sky, hills, bushes, well beyond the runway's end.
    Engine::GameObject& scenery = scene.CreateGameObject("Scenery");
    for (int side = -1; side <= 1; ++side) {
        const float across = RowsWidth / 2.0F + static_cast<float>(side);
        const std::string suffix = std::to_string(side + 1);
        Billboard(scenery, "Sky" + suffix, LoadSprite(world, "bg_sky"),
            {70.0F, -12.0F, across * 1.0F + 58.0F * static_cast<float>(side)}, 12.0F, -30);
        Billboard(scenery, "Hills" + suffix, LoadSprite(world, "bg_hills"),
            {60.0F, -5.0F, across + 58.0F * static_cast<float>(side)}, 6.0F, -20);
        Billboard(scenery, "Near" + suffix, LoadSprite(world, "bg_near"),
            {48.0F, -2.5F, across + 44.0F * static_cast<float>(side)}, 4.6F, -10);
    }
    Billboard(scenery, "Sun", LoadSprite(world, "bg_sun"), {66.0F, 16.0F, -12.0F}, 4.0F, -29);

    Engine::GameObject& runway = scene.CreateGameObject("Runway");
    auto material = std::make_shared<Engine::Material>("Lane");
    if (auto* resources = world.FindService<Engine::ResourceStore>();
        resources != nullptr && resources->HasLoader<Engine::Texture2D>()) {
        material->SetMainTexture(resources->Load<Engine::Texture2D>("Sprites/lane"));
    }
    const auto mesh = LaneMesh();
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject& lane = runway.CreateChild("Lane" + std::to_string(i));
        lane.GetTransform().SetLocalPosition({LaneLength * static_cast<float>(i) - 2.0F, 0.0F, 0.0F});
        lane.AddComponent<Engine::MeshFilter>().SetMesh(mesh);
        lane.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    }
    // Hidden until F3 (or the game's toggle) shows it.
    scene.CreateGameObject("Statistics").AddComponent<Engine::StatisticsOverlay>();
    // The touch-gesture driver; the runner's controls register their swipes with it.
    scene.CreateGameObject("InputGestures").AddComponent<Corvane::InputGestures::InputGestures>();

    Billboard(runway, "Runner", LoadSprite(world, "runner_nigiri_walk_0"), {1.0F, 0.0F, RowsWidth / 2.0F}, 1.2F, 10);
    for (int i = 0; i < 6; ++i) {
        Billboard(runway, "Coin" + std::to_string(i), LoadSprite(world, "coin"),
            {5.0F + 1.5F * static_cast<float>(i), 0.5F, 1.5F + static_cast<float>(i % 3)}, 0.6F, 5);
    }
}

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
