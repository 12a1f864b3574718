#pragma once

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Font;
class Texture2D;

enum class StatisticsMode { FramesPerSecond, FrameTime, DrawCount };
[[nodiscard]] std::string_view ToString(StatisticsMode mode) noexcept;

// The frame-rate statistics overlay: a small panel in the upper-left corner showing the frames per
// second, the frame time or the draw count of the last frame, one at a time. F3 shows and hides it, F4
// goes on to the next display; buttons reach the same through ToggleActive and ToggleModes (the game's
// toggle component finds the overlay with FindObjectOfType).
//
// It lives on a scene object and draws as an overlay pass of the world's Graphics, above the world and
// the interface. Values are averaged over half a second of real time, so they can be read.
class StatisticsOverlay final : public Behaviour {
public:
    static constexpr double SampleSeconds = 0.5;

    StatisticsOverlay();
    // Copies start without a pass and without the text cache; they make their own when enabled.
    StatisticsOverlay(const StatisticsOverlay& other);
    ~StatisticsOverlay() override;

    void ToggleActive() noexcept { _visible = !_visible; }
    void ToggleModes() noexcept;
    [[nodiscard]] bool IsVisible() const noexcept { return _visible; }
    void SetVisible(bool visible) noexcept { _visible = visible; }
    [[nodiscard]] StatisticsMode Mode() const noexcept { return _mode; }
    void SetMode(StatisticsMode mode) noexcept { _mode = mode; }

    // The line shown in the current mode, e.g. "FPS: 60.0", "Frame: 16.7 ms", "Draws: 42  Triangles: 1200".
    [[nodiscard]] std::string Text() const;
    [[nodiscard]] double FramesPerSecond() const noexcept { return _framesPerSecond; }
    [[nodiscard]] double FrameMilliseconds() const noexcept { return _frameMilliseconds; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Draw(RenderBackend& backend);
    void Sample(double seconds);

    bool _visible = false;
    StatisticsMode _mode = StatisticsMode::FramesPerSecond;
    double _windowSeconds = 0.0;
    int _windowFrames = 0;
    double _framesPerSecond = 0.0;
    double _frameMilliseconds = 0.0;
    RenderStats _drawn;

    Graphics* _graphics = nullptr;
    std::optional<Graphics::PassId> _pass;
    std::unique_ptr<Font> _font;
    int _fontPixels = 0;
    bool _fontMissing = false;
    std::shared_ptr<Texture2D> _textTexture;
    std::string _renderedText;
};

} // namespace Engine
