#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/WorldService.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WorldRenderer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Screen;
class World;

// The standard places of the draw passes; a pass with a higher order draws later, on top.
namespace DrawPassOrder {
inline constexpr int World = 0;
inline constexpr int Interface = 1000;
inline constexpr int Overlay = 2000;
} // namespace DrawPassOrder

// Draws the frames of one world. It owns the back end and runs, at the world's Rendering event, an
// ordered list of draw passes: the world as the cameras see it first, then whatever registers after it
// (the interface canvases, the statistics overlay). It also takes the screenshots.
//
// Whoever runs the frame loop makes it after the world, next to the Screen. It is the world's Graphics
// service while it lives, so components find it with GetWorld().FindService<Graphics>(); when the world
// goes first, it draws nothing more. Drawing follows the screen's size.
class Graphics final : public WorldService {
public:
    using DrawPass = std::function<void(RenderBackend&)>;
    using PassId = std::uint64_t;

    // Sets the screen on the world too, when the world has none yet. A world has one Graphics.
    Graphics(World& world, Screen& screen, std::unique_ptr<RenderBackend> backend);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    [[nodiscard]] RenderBackend& Backend() noexcept { return *_backend; }
    // Replaces the back end from the next frame on (for example to draw pixels for a screenshot).
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    [[nodiscard]] Screen& GetScreen() noexcept { return _screen; }
    [[nodiscard]] WorldRenderer& GetWorldRenderer() noexcept { return _worldRenderer; }

    // Passes of equal order draw in the order they were added. The world pass is there from the start,
    // named "World". A pass that throws is logged and the frame goes on.
    PassId AddPass(std::string name, int order, DrawPass draw);
    bool RemovePass(PassId id);
    [[nodiscard]] std::vector<std::string> PassNames() const;
    [[nodiscard]] bool HasPass(std::string_view name) const noexcept;

    // Draws one frame now. The world's Rendering event calls this; tests may call it directly. Once the
    // world is gone there is nothing to draw and it does nothing.
    void RenderFrame();
    // What the last finished frame drew, and how many frames were drawn.
    [[nodiscard]] const RenderStats& LastFrameStats() const noexcept { return _lastStats; }
    [[nodiscard]] std::uint64_t FramesDrawn() const noexcept { return _framesDrawn; }

    // Saves the next frame drawn as a PNG. With the null back end there are no pixels: the request
    // fails with an error in the log. Raises ScreenshotSaved or ScreenshotFailed when done.
    void RequestScreenshot(std::filesystem::path file);
    // Saves the frame in which the world's frame count reaches `frame` (1 is the first frame).
    void RequestScreenshotAtFrame(std::filesystem::path file, std::int64_t frame);
    [[nodiscard]] bool ScreenshotPending() const noexcept { return !_screenshots.empty(); }
    Event<const std::filesystem::path&> ScreenshotSaved;
    Event<const std::filesystem::path&, const std::string&> ScreenshotFailed;

private:
    struct Pass {
        PassId id;
        std::string name;
        int order;
        DrawPass draw;
    };
    struct ScreenshotRequest {
        std::filesystem::path file;
        std::optional<std::int64_t> frame;
    };

    void OnWorldDestroyed(World& world) noexcept override;
    void TakeScreenshots();

    World* _world;
    Screen& _screen;
    std::unique_ptr<RenderBackend> _backend;
    WorldRenderer _worldRenderer;
    // Shared with the frame being drawn, which keeps the passes it started with.
    std::vector<std::shared_ptr<const Pass>> _passes;
    std::vector<std::shared_ptr<const Pass>> _framePasses;
    PassId _nextPassId = 1;
    std::vector<ScreenshotRequest> _screenshots;
    RenderStats _lastStats;
    std::uint64_t _framesDrawn = 0;
    bool _screenSet = false;
    Connection _rendering;
    Connection _roomReserved;
};

} // namespace Engine
