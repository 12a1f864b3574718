/*
 * These tests run the application's start-up on engine services backed by a temporary resources
 * folder, and step the world by hand instead of waiting for real time. Most build a StartedGame,
 * which gives the services to a world, registers the scenes and requests the first one; each Step
 * then moves scene loading and the start-up states forward. Results are read from captured log
 * lines, the loaded scenes and the application's contexts. The last tests build the application or
 * its state manager directly, without loading scenes.
 */
#include "app/game/AppStateManager.h"
#include "app/game/ApplicationContextComponent.h"
#include "app/game/GameModelContext.h"
#include "app/game/MainContext.h"
#include "app/game/ZarezoraApplication.h"
#include "app/presentation/PresentationContext.h"
#include "definitions/DefinitionsModel.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalStore.h"
#include "engine/services/Settings.h"
#include "engine/services/SpreadsheetClient.h"
#include "engine/storage/Storage.h"
#include "player/PlayerModel.h"
#include "scenes/SceneSetup.h"
#include "support/PresentationFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// A resources folder holding only an environment asset with the given log level.
class ResourcesFixture {
public:
    // The folder name holds the process id and the logging level, so test processes running side
    // by side do not delete each other's files. Two fixtures with the same level in one process
    // would share a folder and must not be alive together.
    explicit ResourcesFixture(int logging)
        : _root(std::filesystem::temp_directory_path()
            / ("zarezora-startup-" + std::to_string(::getpid()) + "-" + std::to_string(logging)))
    {
        std::filesystem::create_directories(_root / "Configs");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(_root / "Configs" / "Environment.json")
            << R"({"CurrentEnv":{"Name":"Test","Logging":)" << logging << R"(},"ClientVersion":"9.9"})";
    }
    // Also removes whatever a test has added under the root.
    ~ResourcesFixture() { std::filesystem::remove_all(_root); }
    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

// Keeps plain information lines only, so that a warning or an error does not shift the positions a
// test compares.
std::vector<std::string> PlainLines(const Engine::LogCapture& capture)
{
    std::vector<std::string> lines;
    for (const auto& entry : capture.Entries()) {
        if (entry.type == Engine::LogType::Log) {
            lines.push_back(entry.message);
        }
    }
    return lines;
}

// The engine services the application reaches; they outlive the world that uses them.
struct Services {
    // Members are built in declaration order: the folder exists before the store gets its path,
    // and the queue before the web client, which in turn comes before the spreadsheet client.
    explicit Services(int logging) : resources(logging), store(resources.Root())
    {
        Engine::RegisterRenderLoaders(store);
        Engine::RegisterAudioClipLoader(store);
    }
    void ProvideTo(Engine::World& world)
    {
        world.SetService(&store);
        world.SetService(&sheets);
        world.SetService(&settings);
        // The ad network and the shop are built from the world, so they cannot be made in the
        // constructor. A second call would destroy the pair the first world still points to, so
        // one Services serves one world.
        ads = std::make_unique<Engine::LocalAdNetwork>(world);
        world.SetService(ads.get());
        shop = std::make_unique<Engine::LocalStore>(world, Testing::PackagedStoreCatalogue());
        world.SetService(shop.get());
    }
    ResourcesFixture resources;
    Engine::ResourceStore store;
    Engine::MainThreadQueue queue;
    Engine::WebClient web{queue};
    Engine::SpreadsheetClient sheets{web, ""};
    Engine::Settings settings;
    std::unique_ptr<Engine::LocalAdNetwork> ads;
    std::unique_ptr<Engine::LocalStore> shop;
};

struct StartedGame {
    explicit StartedGame(int logging = 4) : services(logging)
    {
        services.ProvideTo(world);
        Scenes::RegisterScenes(world);
        // Only requests the scene; the tests step the world before they look for anything in it.
        world.LoadSceneAsync("AppScene", Engine::LoadSceneMode::Single);
    }
    // Declared before the world, so that it is destroyed after it.
    Services services;
    Engine::World world;
};

TEST(StartupFlow, LogsTheStatesInOrderAndEndsWithTheGameScenesActive)
{
    // Starts before the game is built, so that no start-up line is missed.
    Engine::LogCapture capture;
    StartedGame game;
    for (int frame = 0; frame < 5; ++frame) {
        game.world.Step(1.0F / 60.0F);
    }
    const auto lines = PlainLines(capture);
    // Must be an ASSERT: the comparison below takes the first 11 lines and would run past the end
    // of a shorter list.
    ASSERT_GE(lines.size(), 11U);
    // The payment manager, made with the presentation context, starts the store at once.
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 11),
        ElementsAre("Model Managers have been constructed",
            "[Corvane.SimplePayments.SimplePayments] Initializing store listener...", "StateWaitingForInit",
            "StateLoadScenes", "StartScene ready", "StateStartSceneLoaded", "Finished!", "StateLoadInGame",
            "GameScene group ready", "StateGameSceneLoaded", "Init PostStartInitialization"));
    EXPECT_EQ(game.world.GetActiveScene().Name(), "GameScene");
    EXPECT_EQ(game.world.GetSceneByName("StartScene"), nullptr) << "the start scene is unloaded at the end";
    EXPECT_NE(game.world.GetSceneByName("ManagementScene"), nullptr);
    EXPECT_NE(game.world.FindObjectOfType<Corvane::Common::ApplicationContextComponent>(), nullptr)
        << "the application object survives the scene changes";
}

TEST(StartupFlow, DataStartLoadsThePackagedTablesThenThePlayer)
{
    Engine::LogCapture capture;
    StartedGame game;
    // The fixture's folder holds only the environment asset, so the tables are copied in before
    // the first step.
    for (const char* table : {"game.json", "stage.json", "skin.json"}) {
        std::filesystem::copy_file(std::filesystem::path(ZAREZORA_SOURCE_DIR) / "assets" / "Resources" / table,
            game.services.resources.Root() / table);
    }
    const auto data = game.services.resources.Root() / "data";
    // Static, so it is set before the player is loaded. The path lies inside the fixture's folder,
    // which keeps the test away from saved data elsewhere and removes its own data at the end.
    Engine::Storage::SetPersistentDataPath(data);
    for (int frame = 0; frame < 5; ++frame) {
        game.world.Step(1.0F / 60.0F);
    }
    auto* host = game.world.FindObjectOfType<Corvane::Common::ApplicationContextComponent>();
    ASSERT_NE(host, nullptr);
    auto& presentation = host->Application()->GetContext<Game::Presentation::PresentationContext>();
    EXPECT_TRUE(presentation.DefinitionsModel().Initialized());
    EXPECT_TRUE(presentation.PlayerModel().Initialized()) << "the definitions event initialises the player";
    const auto lines = PlainLines(capture);
    const auto defsComplete = std::find(lines.begin(), lines.end(), "Defs complete.");
    EXPECT_NE(defsComplete, lines.end());
    // One line means the tables were completed once, not once for each table or frame.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Defs complete."), 1);
}

TEST(StartupFlow, RestartBuildsAFreshApplicationThatComponentsSee)
{
    StartedGame game;
    for (int frame = 0; frame < 5; ++frame) {
        game.world.Step(1.0F / 60.0F);
    }
    auto* first = game.world.FindObjectOfType<Corvane::Common::ApplicationContextComponent>();
    ASSERT_NE(first, nullptr);
    // The raw pointer cannot tell that its object has been destroyed; the Ref turns false when it
    // has.
    Engine::Ref<Corvane::Common::ApplicationContextComponent> firstRef(first);
    // Kept only as an address to compare with later. The context may be gone after the restart, so
    // it must not be dereferenced.
    auto* firstContext = &first->Application()->GetContext<Game::Presentation::PresentationContext>();

    // Created after the first start-up, so a matching line can only come from the second one.
    Engine::LogCapture capture;
    first->Application()->Restart();
    // The restart is carried out over the frames that follow, so the old component is checked only
    // after them.
    for (int frame = 0; frame < 8; ++frame) {
        game.world.Step(1.0F / 60.0F);
    }
    EXPECT_FALSE(firstRef) << "the old application component is destroyed";
    auto* second = game.world.FindObjectOfType<Corvane::Common::ApplicationContextComponent>();
    ASSERT_NE(second, nullptr);
    struct Probe : Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {};
    // Added after the restart and told nothing about the application, so it has to find the
    // current one's context by itself.
    auto& probe = game.world.CreateGameObject("Probe").AddComponent<Probe>();
    EXPECT_EQ(&probe.Context(), &second->Application()->GetContext<Game::Presentation::PresentationContext>());
    EXPECT_NE(&probe.Context(), firstContext);
    EXPECT_TRUE(capture.Contains("Init PostStartInitialization")) << "the start-up flow ran again";
    EXPECT_EQ(game.world.GetActiveScene().Name(), "GameScene");
}

TEST(StartupFlow, GraphicsRootGoesOneSecondAfterStart)
{
    StartedGame game;
    game.world.Step(1.0F / 60.0F);
    const Engine::Scene* appScene = game.world.GetSceneByName("AppScene");
    ASSERT_NE(appScene, nullptr);
    auto* canvas = appScene->GetRootGameObjects().at(0);
    EXPECT_EQ(canvas->ChildCount(), 1U);
    // With the step above this makes 71 frames of 1/60 second, about 1.18 seconds, which is safely
    // past the one-second mark. The check before the loop came after only one frame.
    for (int frame = 0; frame < 70; ++frame) {
        game.world.Step(1.0F / 60.0F);
    }
    EXPECT_EQ(canvas->ChildCount(), 0U);
}

// Levels 0 to 2 leave information lines without a trace, and 3 and 4 add script traces, so the
// cases cover both sides of the boundary.
TEST(StartupFlow, InformationLinesCarryTracesOnlyAtVerboseEnvironments)
{
    struct Case {
        int logging;
        bool traced;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        StartedGame game(c.logging);
        game.world.Step(1.0F / 60.0F);
        EXPECT_EQ(Engine::Debug::DefaultLogger().GetStackTraceLogType(Engine::LogType::Log),
            c.traced ? Engine::StackTraceLogType::ScriptOnly : Engine::StackTraceLogType::None)
            << "logging level " << c.logging;
    }
    // The default logger is shared by the whole process, so the setting of the last case, level 4,
    // would otherwise carry over into later tests.
    Engine::Debug::DefaultLogger().SetStackTraceLogType(Engine::LogType::Log, Engine::StackTraceLogType::None);
}

TEST(StartupFlow, OnlyTheSecondGameSceneAdvancesTheState)
{
    Services services(2);
    // This world only backs the application that supplies the two contexts. The manager gets
    // another one, so no real scene load can disturb its count.
    Engine::World appWorld;
    services.ProvideTo(appWorld);
    ZarezoraApplication application(appWorld);
    auto& main = application.GetContext<VeltApplication::Networking::MainContext>();
    auto& presentation = application.GetContext<Game::Presentation::PresentationContext>();

    // A manager of its own, on a world without scenes, fed scene notifications by hand.
    Engine::LogCapture capture;
    Engine::World world;
    ApplicationNamespace::AppStateManager manager(world, main, presentation);
    Engine::Scene start(world, "StartScene", 1);
    Engine::Scene management(world, "ManagementScene", 2);
    Engine::Scene other(world, "Elsewhere", 3);
    manager.SceneManager_StartSceneLoaded(other, Engine::LoadSceneMode::Additive);
    EXPECT_EQ(manager.CurrentStateId(), 1) << "other scenes are ignored";
    manager.SceneManager_StartSceneLoaded(start, Engine::LoadSceneMode::Additive);
    EXPECT_EQ(manager.CurrentStateId(), 3);
    manager.SceneManager_GameSceneLoaded(other, Engine::LoadSceneMode::Additive);
    manager.SceneManager_GameSceneLoaded(management, Engine::LoadSceneMode::Additive);
    EXPECT_EQ(manager.CurrentStateId(), 3) << "one game scene is not the group";
    // The same scene is passed a second time on purpose: the manager counts notifications, not
    // different scenes, and two make the group. The unrelated scene passed earlier did not count,
    // or the state would have moved on already.
    manager.SceneManager_GameSceneLoaded(management, Engine::LoadSceneMode::Additive);
    EXPECT_EQ(manager.CurrentStateId(), 4) << "the count reaches the group size";
    EXPECT_TRUE(capture.Contains("GameScene group ready"));
}

TEST(ApplicationRoot, ContextsAreFoundOnlyOnceAddedAndDisposedInOrder)
{
    Services services(2);
    Engine::World world;
    services.ProvideTo(world);
    ZarezoraApplication application(world);
    EXPECT_NO_THROW((void)application.GetContext<Game::Model::GameModelContext>());
    // The value written by the fixture, so the configuration was read from its folder during
    // construction.
    EXPECT_EQ(application.AppConfig().GetClientVersion(), "9.9");
    EXPECT_TRUE(application.AppConfig().CompareCurrentEnvName("Test"));
    EXPECT_EQ(application.Root(), nullptr) << "the root is set only after construction";
    struct Probe : Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {};
    auto& probe = world.CreateGameObject("Probe").AddComponent<Probe>();
    EXPECT_EQ(&probe.Context(), &application.GetContext<Game::Presentation::PresentationContext>());
    application.Dispose();
    {
        ZarezoraApplication restarted(world);
        // The probe was created before the restart and not touched since, so it must look its
        // context up anew on each call instead of holding on to the first one.
        EXPECT_EQ(&probe.Context(), &restarted.GetContext<Game::Presentation::PresentationContext>())
            << "a new application publishes its contexts over the old ones";
        restarted.Dispose();
    }
    ZarezoraApplication third(world);
    third.DisposeContext<Game::Model::GameModelContext>();
    // Disposing a single context also takes it out of the lookup, so asking for it throws instead
    // of returning a disposed object.
    EXPECT_THROW((void)third.GetContext<Game::Model::GameModelContext>(), std::out_of_range);
}

// The folder has no environment asset, and the configuration is read while the application is
// being built. The constructor itself therefore throws, and no half-built application is left to
// dispose.
TEST(ApplicationRoot, MissingEnvironmentFailsAtTheFirstRead)
{
    const auto empty = std::filesystem::temp_directory_path() / ("zarezora-noenv-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    Engine::ResourceStore store(empty);
    Engine::World world;
    world.SetService(&store);
    EXPECT_THROW(ZarezoraApplication application(world), std::logic_error);
    std::filesystem::remove_all(empty);
}

} // namespace
