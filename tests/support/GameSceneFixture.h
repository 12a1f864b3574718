#pragma once

#include "support/PresentationFixture.h"

#include "app/game/SceneNames.h"
#include "definitions/DefinitionsModel.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "engine/storage/TempFolder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "player/PlayerModel.h"
#include "popups/PopupManager.h"
#include "scenes/SceneSetup.h"
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Testing {

// Tables for a session: 10 points a column, 3 health, 2 video revivals, and one stage for every level
// whose row 2 (where the runner starts) holds coins in columns 6 to 8 and the finish line in column 12.
// The first lane of a level lies behind the runner, so its columns are never met.
inline std::map<std::string, std::string> SessionTables()
{
    return {
        {"game",
            R"([{"velocity":8,"scorePerColumn":10,"stageClearMultiplicator":1.5,"shieldDuration":5,"hitPoints":3,)"
            R"("defaultSkinCode":"nigiri","videoAdsRevivalCount":2}])"},
        {"stage",
            R"([{"id":7,"minLevel":0,"maxLevel":999999,"columnJoin":""},{"columnJoin":""},)"
            R"({"columnJoin":";;;;;;C;C;C;;;;F"},{"columnJoin":""},{"columnJoin":""}])"},
        {"skin", R"([{"code":"nigiri","coins":0},{"code":"california","coins":500}])"},
    };
}

// The game's management and game scenes as the game builds them, over tables of the test's own, with
// the real presentation context, a 1280 x 720 screen, input, physics and a data folder of its own. The
// assets folder holds only the tables: the scenes draw no pictures and play no sounds, which the rules
// do not need.
class GameSceneFixture {
public:
    static constexpr float FrameTime = 1.0F / 60.0F;

    explicit GameSceneFixture(const std::map<std::string, std::string>& tables = SessionTables(),
        Engine::Settings settings = {})
    {
        Engine::Storage::CreateFolder(_assets.Path() / "Resources");
        for (const auto& [name, rows] : tables) {
            Engine::Storage::WriteTextAtomically(_assets.Path() / "Resources" / (name + ".json"), rows);
        }
        resources = std::make_unique<Engine::ResourceStore>(_assets.Path() / "Resources");
        Engine::RegisterRenderLoaders(*resources);
        Engine::RegisterAudioClipLoader(*resources);
        Engine::Storage::SetPersistentDataPath(data.Path());
        input.SetScreenSize(1280, 720);
        input.SetWindowSize(1280, 720);
        input.Attach(world);
        world.SetService(&screen);
        world.SetService(&input);
        world.SetService(&screen);
        world.SetService(&physics);
        presentation = std::make_unique<PresentationFixture>(world, *resources, std::move(settings));
        Scenes::RegisterScenes(world);
    }
    ~GameSceneFixture()
    {
        presentation.reset();
        world.SetService<Engine::Physics>(nullptr);
        // A fixture made before this one went has taken the process's data folder over.
        if (Engine::Storage::PersistentDataPath() == data.Path()) {
            Engine::Storage::SetPersistentDataPath({});
        }
    }
    GameSceneFixture(const GameSceneFixture&) = delete;
    GameSceneFixture& operator=(const GameSceneFixture&) = delete;

    // Loads the scenes as the start-up flow does, then the definitions and the player.
    void Start()
    {
        LoadScenes();
        LoadDefinitions();
    }
    void LoadScenes()
    {
        world.LoadSceneAsync(SceneNames::ManagementScene, Engine::LoadSceneMode::Additive);
        world.LoadSceneAsync(SceneNames::GameScene, Engine::LoadSceneMode::Additive);
        Frame();
    }
    void LoadDefinitions()
    {
        Context().PostStartInitialization();
        Frames(2);
    }

    [[nodiscard]] Game::Presentation::PresentationContext& Context() const { return presentation->Context(); }
    [[nodiscard]] Game::Model::Player::PlayerModel& Model() const { return Context().PlayerModel(); }
    [[nodiscard]] Game::Presentation::Managers::GameManager& Manager() const { return Context().GameManager(); }
    [[nodiscard]] Corvane::PopupController::PopupManager& Popups() const { return Context().PopupManager(); }

    template <typename T>
    [[nodiscard]] bool IsOpen() const
    {
        T& popup = Popups().Get<T>();
        return popup.IsActiveAndEnabled() && !popup.IsClosing();
    }

    void Frame() { world.Step(FrameTime); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void RunFor(float seconds) { Frames(static_cast<int>(std::lround(seconds / FrameTime))); }

    // Clicks the button as the pointer would, and lets the frame run.
    void Press(const Engine::Ref<Engine::Button>& button)
    {
        ASSERT_TRUE(button) << "no button";
        button->Press();
        Frame();
    }
    void PressKey(Engine::KeyCode key)
    {
        input.InjectKeyDown(key);
        Frame();
        input.InjectKeyUp(key);
        Frame();
    }

    [[nodiscard]] static std::string TextOf(const Engine::Ref<Engine::Text>& label)
    {
        return label ? label->GetText() : std::string("<no label>");
    }

    [[nodiscard]] std::string PlayerFile() const
    {
        const auto file = data.Path() / "player.json";
        return Engine::Storage::FileExists(file) ? Engine::Storage::ReadAllText(file) : std::string();
    }

    Engine::LogCapture log;
    TestSupport::TempFolder data;
    Engine::Input input;
    Engine::Screen screen{1280, 720};
    Engine::World world;
    Engine::Physics physics{world};
    std::unique_ptr<Engine::ResourceStore> resources;
    std::unique_ptr<PresentationFixture> presentation;

private:
    TestSupport::TempFolder _assets;
};

} // namespace Testing
