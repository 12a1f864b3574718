/*
 * Runs a world's frames as a sorted list of passes against one back end, started by the world's
 * Rendering event. Construction registers the world pass, the service and the event handlers. A
 * frame then resizes the back end, draws a snapshot of the pass list, serves the screenshot
 * requests that are due and presents. A null world pointer marks a world that was destroyed first;
 * RenderFrame, the world pass and the destructor test it before using the world.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Graphics::Graphics(World& world, Screen& screen, std::unique_ptr<RenderBackend> backend)
    : _world(&world), _screen(screen), _backend(std::move(backend))
{
    // Tests the member, because the parameter has already been moved from.
    if (!_backend) {
        throw std::invalid_argument("Graphics needs a back end");
    }
    // Checked before anything is registered on the world, so a refused second Graphics leaves the
    // world as it was.
    if (world.FindService<Graphics>() != nullptr) {
        throw std::logic_error("This world is already drawn by another Graphics; make one per world");
    }
    AddPass("World", DrawPassOrder::World, [this](RenderBackend& target) {
        if (_world != nullptr) {
            _worldRenderer.Draw(*_world, target);
        }
    });
    world.SetService<Graphics>(this);
    // Remembers whether the screen was set here, so the destructor withdraws only a screen that
    // this object put there.
    if (world.FindService<Screen>() == nullptr) {
        world.SetService<Screen>(&_screen);
        _screenSet = true;
    }
    _rendering = world.Rendering.Connect([this] { RenderFrame(); });
    _roomReserved = world.RoomReserved.Connect([this](std::size_t more) { _worldRenderer.Reserve(more); });
}

Graphics::~Graphics()
{
    _rendering.Disconnect();
    _roomReserved.Disconnect();
    // A screen that someone else has set in the meantime stays in place.
    if (_world != nullptr && _screenSet && _world->FindService<Screen>() == &_screen) {
        _world->SetService<Screen>(nullptr);
    }
    LeaveWorlds();
}

void Graphics::OnWorldDestroyed(World& world) noexcept
{
    if (&world == _world) {
        _rendering.Disconnect();
        _roomReserved.Disconnect();
        _world = nullptr;
    }
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend)
{
    // Refusing null before the assignment keeps the old back end in use and _backend non-null,
    // which RenderFrame relies on.
    if (!backend) {
        throw std::invalid_argument("Graphics needs a back end");
    }
    _backend = std::move(backend);
}

Graphics::PassId Graphics::AddPass(std::string name, int order, DrawPass draw)
{
    if (!draw) {
        throw std::invalid_argument("The draw pass \"" + name + "\" has nothing to draw with");
    }
    // Ids count up and are not handed out again, so the id of a removed pass cannot hit a newer
    // one.
    const PassId id = _nextPassId++;
    // The first pass with a greater order is the insertion point: order 0 added to orders 0 and
    // 1000 goes to index 1, after its equal. This needs the list to be sorted already, which
    // inserting here preserves.
    const auto position = std::upper_bound(_passes.begin(), _passes.end(), order,
        [](int value, const std::shared_ptr<const Pass>& pass) { return value < pass->order; });
    _passes.insert(position, std::make_shared<const Pass>(Pass{id, std::move(name), order, std::move(draw)}));
    return id;
}

bool Graphics::RemovePass(PassId id)
{
    const auto found = std::find_if(_passes.begin(), _passes.end(),
        [id](const std::shared_ptr<const Pass>& pass) { return pass->id == id; });
    if (found == _passes.end()) {
        return false;
    }
    _passes.erase(found);
    return true;
}

std::vector<std::string> Graphics::PassNames() const
{
    std::vector<std::string> names;
    names.reserve(_passes.size());
    for (const auto& pass : _passes) {
        names.push_back(pass->name);
    }
    return names;
}

bool Graphics::HasPass(std::string_view name) const noexcept
{
    return std::any_of(_passes.begin(), _passes.end(),
        [name](const std::shared_ptr<const Pass>& pass) { return pass->name == name; });
}

void Graphics::RenderFrame()
{
    if (_world == nullptr) {
        return;
    }
    // A failed resize is logged and the frame is still drawn.
    try {
        _backend->Resize(_screen.Width(), _screen.Height());
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    _backend->BeginFrame();
    // A pass may add or remove passes while it draws; it takes effect next frame.
    _framePasses.assign(_passes.begin(), _passes.end());
    // Walking the copy keeps the loop valid when a pass changes _passes, and its shared pointers
    // keep a pass alive that removes itself while drawing.
    for (const auto& pass : _framePasses) {
        try {
            // Clears the clip left by the pass before, even one that threw halfway.
            _backend->SetClipRect(std::nullopt);
            pass->draw(*_backend);
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
    // Lets go of passes removed during the frame, while the vector keeps its capacity for the next
    // one.
    _framePasses.clear();
    _backend->SetClipRect(std::nullopt);
    TakeScreenshots();
    _backend->Present();
    _lastStats = _backend->Stats();
    ++_framesDrawn;
}

void Graphics::RequestScreenshot(std::filesystem::path file)
{
    // Without a frame number the request is due at the next frame drawn.
    _screenshots.push_back(ScreenshotRequest{std::move(file), std::nullopt});
}

void Graphics::RequestScreenshotAtFrame(std::filesystem::path file, std::int64_t frame)
{
    _screenshots.push_back(ScreenshotRequest{std::move(file), frame});
}

void Graphics::TakeScreenshots()
{
    if (_screenshots.empty()) {
        return;
    }
    const std::int64_t frame = _world->GetTime().FrameCount();
    std::vector<ScreenshotRequest> due;
    std::erase_if(_screenshots, [&](ScreenshotRequest& request) {
        // A request for frame 10 waits while the count is 9 and is due at 10 or any later count,
        // so a skipped number does not lose it.
        if (request.frame && *request.frame > frame) {
            return false;
        }
        due.push_back(std::move(request));
        return true;
    });
    if (due.empty()) {
        return;
    }
    std::optional<FrameImage> image;
    std::string failure;
    try {
        // The pixels are read once and shared by all due requests; if that fails, each of them
        // reports the same reason.
        image = _backend->ReadPixels();
        if (!image) {
            failure = "this back end keeps no pixels; draw with SDL to take screenshots";
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    for (const ScreenshotRequest& request : due) {
        if (image) {
            try {
                Screenshot::SavePng(*image, request.file);
                Debug::Log("Screenshot saved to " + request.file.string());
                ScreenshotSaved.Invoke(request.file);
                // Skips the failure report below, which is reached without an image or after an
                // exception while saving.
                continue;
            } catch (const std::exception& error) {
                failure = error.what();
            }
        }
        Debug::LogError("The screenshot " + request.file.string() + " could not be saved: " + failure);
        ScreenshotFailed.Invoke(request.file, failure);
    }
}

} // namespace Engine
