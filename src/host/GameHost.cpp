#include "host/GameHost.h"

#include "host/QuitPath.h"

#include "app/game/ApplicationContextComponent.h"
#include "app/game/SceneNames.h"
#include "app/presentation/PresentationContext.h"
#include "bot/Autoplay.h"
#include "bot/Takeover.h"
#include "definitions/DefinitionsModel.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/WebClient.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalStore.h"
#include "engine/services/Settings.h"
#include "engine/services/SpreadsheetClient.h"
#include "engine/storage/Storage.h"
#include "scenes/SceneSetup.h"
#include "scenes/ServicePanels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace Host {

namespace {

// Shared by the whole process, as the static RequestStop has no host to reach. Nothing here clears
// it, so a Run started after a stop request skips its loop.
std::atomic<bool> stopRequested{false};

bool DisplayAvailable()
{
    // A non-empty driver name decides alone: "x11" gives true even without DISPLAY, "dummy" gives
    // false even with it. A variable that is set but empty counts as unset.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver != '\0') {
        return std::string_view(driver) != "dummy" && std::string_view(driver) != "offscreen";
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Says where the game reads its assets from, or, when there are none, where it looked and how to mend it:
// without them the game cannot even read its configuration.
void ReportAssetsFolder(const Engine::ResourceStore& resources)
{
    std::error_code error;
    if (std::filesystem::is_directory(resources.Root(), error)) {
        Engine::Debug::Log(fmt::format("Assets from {}", resources.Root().parent_path().string()));
        return;
    }
    std::string looked;
    for (const auto& candidate : Engine::ResourceStore::DefaultAssetsFolderCandidates()) {
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    Engine::Debug::LogWarning(fmt::format("No game assets found (looked in {}); install the game or set "
                                          "ZAREZORA_ASSETS_DIR to the folder that holds Resources",
        looked));
}

// Window managers that do not match the window to the installed desktop entry show this icon instead.
void SetWindowIcon(Engine::Window& window, const Engine::ResourceStore& resources)
{
    const auto file = resources.FindFile("Icons/AppIcon", {".png"});
    if (!file) {
        return;
    }
    SDL_Surface* icon = IMG_Load(file->string().c_str());
    if (icon == nullptr) {
        Engine::Debug::LogWarning(
            fmt::format("The window icon {} could not be read: {}", file->string(), IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(window.Handle(), icon);
    SDL_FreeSurface(icon);
}

// The products of the shipped catalogue; none (and an error naming the fault) when it is missing or
// broken, so the store then answers that it has no products.
std::vector<Engine::CatalogueProduct> LoadStoreCatalogue(const Engine::ResourceStore& resources)
{
    const std::optional<std::string> text = resources.LoadText(Engine::LocalStore::CatalogueResource);
    if (!text) {
        Engine::Debug::LogError("The store catalogue " + std::string(Engine::LocalStore::CatalogueResource)
            + ".json is missing from the assets; the store has nothing to sell");
        return {};
    }
    try {
        return Engine::LocalStore::ParseCatalogue(*text);
    } catch (const std::invalid_argument& error) {
        Engine::Debug::LogError(std::string(error.what()) + "; the store has nothing to sell");
        return {};
    }
}

} // namespace

GameHost::GameHost(GameOptions options) : _options(std::move(options)), _summary(RunSummary::Clock::now())
{
    if (_options.DataDir) {
        Engine::Storage::SetPersistentDataPath(*_options.DataDir);
    }
    if (!_options.Headless && !DisplayAvailable()) {
        Engine::Debug::LogWarning("No display found; running headless");
        _options.Headless = true;
    }
    const auto [width, height] = _options.WindowSize.value_or(std::pair{1280, 720});
    _screen = std::make_unique<Engine::Screen>(width, height);
    const std::uint32_t seed = _options.Seed.value_or(std::random_device{}());
    _world = std::make_unique<Engine::World>(seed);
    _world->SetService(_screen.get());
    Engine::Debug::DefaultLogger().BindMainThread();
    _input = std::make_unique<Engine::Input>();
    _input->Attach(*_world);
    _input->SetScreenSize(width, height);
    _screen->Resized += [this](int newWidth, int newHeight) { _input->SetScreenSize(newWidth, newHeight); };
    // On desktops the mouse plays the finger, so swipes work without a touch screen.
    _input->SetMouseActsAsFinger(true);
    if (!_options.Headless) {
        OpenWindowOrFallBack();
    }
    CreateGraphics();
    _audio = std::make_unique<Engine::AudioDevice>(*_world,
        _options.Headless ? Engine::AudioBackend::Null : Engine::AudioBackend::Sdl);
    RegisterServices();
    Scenes::RegisterScenes(*_world);
    if (_options.Autoplay) {
        _autoplay = std::make_unique<Bot::Autoplay>(*_world, *_input, !_options.Headless);
    }
}

GameHost::~GameHost()
{
    // The audio device and the graphics go before the world and take themselves out of its services, so
    // its teardown finds neither. The input and the window outlive the world.
    _autoplay.reset();
    _audio.reset();
    _graphics.reset();
    if (_window) {
        _window->DetachWorld();
    }
    _world.reset();
    _window.reset();
    _input.reset();
}

void GameHost::OpenWindowOrFallBack()
{
    Engine::WindowOptions windowOptions;
    if (_options.WindowSize) {
        windowOptions.Width = _options.WindowSize->first;
        windowOptions.Height = _options.WindowSize->second;
    }
    windowOptions.Fullscreen = _options.Fullscreen;
    windowOptions.Renderer = _options.Renderer;
    try {
        _window = std::make_unique<Engine::Window>(*_screen, windowOptions);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(
            std::string("The window could not be opened (") + error.what() + "); running headless");
        _options.Headless = true;
        return;
    }
    _window->AttachWorld(*_world);
    if (!_window->PresentsInStepWithDisplay()) {
        _pacer.emplace(_window->RefreshRate());
    }
    _window->EventReceived += [this](const SDL_Event& event) { OnWindowEvent(event); };
    // Mouse positions come in window points; on a dense display the screen has more pixels than that.
    _input->SetWindowSize(windowOptions.Width, windowOptions.Height);
    _input->SetScreenSize(_screen->Width(), _screen->Height());
}

void GameHost::OnWindowEvent(const SDL_Event& event)
{
    // The bot's own presses go into the input queue directly; whatever comes from the window is a person.
    if (_autoplay && Bot::TakesOver(event)) {
        _autoplay->Stop("the player took over");
    }
    _input->HandleSdlEvent(event);
}

void GameHost::CreateGraphics()
{
    std::unique_ptr<Engine::RenderBackend> backend;
    // The window is tested first, so a windowed run with a screenshot also draws through the
    // window's backend.
    if (_window) {
        backend = _window->CreateBackend();
    } else if (_options.Screenshot) {
        // A headless screenshot is drawn by SDL's software renderer, so it shows what a window would.
        backend = Engine::SdlRenderBackend::CreateSoftware(_screen->Width(), _screen->Height());
    } else {
        backend = std::make_unique<Engine::NullRenderBackend>(_screen->Width(), _screen->Height());
    }
    _graphics = std::make_unique<Engine::Graphics>(*_world, *_screen, std::move(backend));
    if (_window) {
        _window->SetScreenshotFolder(*_graphics, Engine::Storage::PersistentDataPath());
    }
    // The graphics log the outcome themselves.
    _graphics->ScreenshotSaved += [this](const std::filesystem::path&) { _screenshotDone = true; };
    // A failure counts as done too; otherwise a headless run waiting only for its picture would go
    // on until told to stop.
    _graphics->ScreenshotFailed += [this](const std::filesystem::path&, const std::string&) {
        _screenshotDone = true;
        _screenshotFailed = true;
    };
}

void GameHost::RegisterServices()
{
    auto& resources = _world->OwnService(std::make_unique<Engine::ResourceStore>());
    ReportAssetsFolder(resources);
    if (_window) {
        SetWindowIcon(*_window, resources);
    }
    Engine::RegisterRenderLoaders(resources);
    Engine::RegisterAudioClipLoader(resources);
    const auto& settings = _world->OwnService(std::make_unique<Engine::Settings>(Engine::Settings::Load()));
    auto& web = _world->OwnService(std::make_unique<Engine::WebClient>(_world->GetMainThreadQueue()));
    if (!settings.CaFile.empty()) {
        try {
            web.AddTrustedAuthorities(settings.CaFile);
        } catch (const std::exception& error) {
            // The game goes on trusting the system's authorities only; a private portal then fails its
            // handshake, which the leaderboard post logs.
            Engine::Debug::LogError(std::string(error.what()) + " (setting caFile)");
        }
    }
    _world->OwnService(std::make_unique<Engine::SpreadsheetClient>(web, settings.SpreadsheetUrl));
    const Engine::ServicePanelStyle look = Scenes::ServicePanelLook(resources);
    auto& ads = _world->OwnService(std::make_unique<Engine::LocalAdNetwork>(*_world, settings.AdNetwork));
    ads.SetStyle(look);
    auto& store = _world->OwnService(std::make_unique<Engine::LocalStore>(*_world, LoadStoreCatalogue(resources),
        Engine::LocalStore::Options{settings.StoreInitializationFailure, settings.StorePurchaseFailure}));
    store.SetStyle(look);
    _world->OwnService(std::make_unique<Engine::Physics>(*_world));
    // The screen, the input and the graphics are the world's services already: the first since the
    // world was made, the others since they were attached to it.
    _world->SetService(_audio.get());
}

void GameHost::RequestStop() noexcept { stopRequested.store(true); }

bool GameHost::GameLoaded() const
{
    if (_options.Scene) {
        return _world->GetSceneByName(*_options.Scene) != nullptr;
    }
    const auto* host = _world->FindObjectOfType<Corvane::Common::ApplicationContextComponent>();
    if (host == nullptr || host->Application() == nullptr) {
        return false;
    }
    return host->Application()->GetContext<Game::Presentation::PresentationContext>().DefinitionsModel().Initialized();
}

void GameHost::RequestScreenshotNow()
{
    // The caller must have checked that a screenshot path is set, as it is dereferenced here
    // without a test.
    _graphics->RequestScreenshot(*_options.Screenshot);
    _screenshotRequested = true;
}

int GameHost::Run()
{
    _world->LoadSceneAsync(_options.Scene.value_or(SceneNames::AppScene), Engine::LoadSceneMode::Single);
    if (_options.Screenshot && _options.Frames) {
        _graphics->RequestScreenshotAtFrame(*_options.Screenshot, *_options.Frames);
        _screenshotRequested = true;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::int64_t frame = 0;
    while (!stopRequested.load()) {
        if (_options.Frames && frame >= *_options.Frames) {
            break;
        }
        if (_pacer) {
            std::this_thread::sleep_until(_pacer->NextStart(Clock::now()));
        }
        if (_window) {
            _window->PumpEvents();
            if (_window->QuitRequested()) {
                break;
            }
        }
        float delta = HeadlessFrameTime;
        if (!_options.Headless) {
            const auto now = Clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (_options.Script) {
            _options.Script->Feed(frame + 1, *_input);
        }
        if (_autoplay) {
            const auto botStart = Clock::now();
            _autoplay->BeforeFrame();
            _summary.AddBotTime(Clock::now() - botStart);
        }
        const auto stepStart = Clock::now();
        _world->Step(delta);
        _summary.AddFrame(*_world, Clock::now() - stepStart);
        ++frame;
        if (_options.Script) {
            _options.Script->Dump(frame, *_world);
        }
        if (_options.Screenshot && !_screenshotRequested && (GameLoaded() || frame >= LoadedFrameLimit)) {
            RequestScreenshotNow();
        }
        // A headless run that was asked only for a picture ends once it is written.
        if (_options.Headless && !_options.Frames && _screenshotDone) {
            break;
        }
    }
    if (_options.Screenshot && _screenshotRequested && !_screenshotDone) {
        // The last frame requested it; one more draw writes it.
        _world->Step(_options.Headless ? HeadlessFrameTime : 0.0F);
    }
    // Quitting just after a cleared level would otherwise cut off its leaderboard post; a portal that
    // does not answer holds the quit for QuitGrace at most, with the game already gone from view.
    FinishQuit(*_world, _window.get(), _audio, QuitGrace);
    if (_options.Headless) {
        Engine::Debug::Log(_summary.Line());
    }
    return _screenshotFailed ? 1 : 0;
}

} // namespace Host
