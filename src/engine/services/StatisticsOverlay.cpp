/*
 * Measures frame times, formats one line for the current mode and draws it on a dark panel.
 * OnEnable registers a pass whose callback is Draw, and OnDisable takes it away again. In between,
 * Update handles the keys, feeds Sample and copies the last frame's counts, while Draw reads those
 * figures through Text. Sampling goes on while the panel is hidden, so there are current values as
 * soon as it is shown.
 */
#include "engine/services/StatisticsOverlay.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float BasePixelsPerPoint = 1.0F;
constexpr int BaseFontPixels = 14;
constexpr float BaseMargin = 8.0F;
constexpr float BasePadding = 4.0F;

} // namespace

std::string_view ToString(StatisticsMode mode) noexcept
{
    switch (mode) {
    case StatisticsMode::FramesPerSecond: return "FPS";
    case StatisticsMode::FrameTime: return "frame time";
    case StatisticsMode::DrawCount: return "draw count";
    }
    return "unknown";
}

StatisticsOverlay::StatisticsOverlay() = default;

StatisticsOverlay::~StatisticsOverlay() = default;

// The pass is left out because its callback captures the other overlay's this; a copied id would
// let this object remove a pass it does not own. The averages start again from zero.
StatisticsOverlay::StatisticsOverlay(const StatisticsOverlay& other)
    : Behaviour(other), _visible(other._visible), _mode(other._mode)
{
}

void StatisticsOverlay::ToggleModes() noexcept
{
    switch (_mode) {
    case StatisticsMode::FramesPerSecond: _mode = StatisticsMode::FrameTime; break;
    case StatisticsMode::FrameTime: _mode = StatisticsMode::DrawCount; break;
    case StatisticsMode::DrawCount: _mode = StatisticsMode::FramesPerSecond; break;
    }
}

std::string StatisticsOverlay::Text() const
{
    switch (_mode) {
    case StatisticsMode::FramesPerSecond: return fmt::format("FPS: {:.1f}", _framesPerSecond);
    case StatisticsMode::FrameTime: return fmt::format("Frame: {:.1f} ms", _frameMilliseconds);
    case StatisticsMode::DrawCount: return fmt::format("Draws: {}  Triangles: {}", _drawn.DrawCalls, _drawn.Triangles);
    }
    return {};
}

void StatisticsOverlay::OnEnable()
{
    _graphics = GetWorld().FindService<Graphics>();
    // The check of _pass keeps a repeated enable from registering a second callback. Without a
    // Graphics service there is no pass, and Draw is not called.
    if (_graphics != nullptr && !_pass) {
        _pass = _graphics->AddPass("StatisticsOverlay", DrawPassOrder::Overlay,
            [this](RenderBackend& backend) { Draw(backend); });
    }
}

void StatisticsOverlay::OnDisable()
{
    // The remembered Graphics is used only if the world still offers the same one, so a pointer to
    // a service that has gone is not followed. The id and pointer are cleared either way, which
    // lets the next OnEnable register afresh.
    if (_pass && _graphics != nullptr && GetWorld().FindService<Graphics>() == _graphics) {
        _graphics->RemovePass(*_pass);
    }
    _pass.reset();
    _graphics = nullptr;
}

void StatisticsOverlay::Update()
{
    if (const Input* input = GetWorld().FindService<Input>()) {
        if (input->GetKeyDown(KeyCode::F3)) {
            ToggleActive();
        }
        if (input->GetKeyDown(KeyCode::F4)) {
            ToggleModes();
        }
    }
    Sample(GetWorld().GetTime().UnscaledDeltaTime());
    if (_graphics != nullptr) {
        _drawn = _graphics->LastFrameStats();
    }
}

// Rate and frame time come from the same window. A first frame of 0.125 s shows 8.0 FPS and 125 ms
// at once; a second of 0.375 s fills the window, giving 2 / 0.5 = 4.0 FPS and 250 ms, and the
// window starts over.
void StatisticsOverlay::Sample(double seconds)
{
    _windowSeconds += std::max(seconds, 0.0);
    ++_windowFrames;
    // Until the first half second is full, show what there is, so the overlay never reads 0 for long.
    if (_windowSeconds >= SampleSeconds || _framesPerSecond == 0.0) {
        // A first frame of zero length gets this far, because the rate is still 0, and would
        // otherwise divide by zero.
        if (_windowSeconds > 0.0) {
            _framesPerSecond = _windowFrames / _windowSeconds;
            _frameMilliseconds = 1000.0 * _windowSeconds / _windowFrames;
        }
        if (_windowSeconds >= SampleSeconds) {
            _windowSeconds = 0.0;
            _windowFrames = 0;
        }
    }
}

void StatisticsOverlay::Draw(RenderBackend& backend)
{
    if (!_visible) {
        return;
    }
    const Screen* screen = GetWorld().FindService<Screen>();
    // The scale does not go below 1: at twice the default DPI the font has 28 pixels and the
    // margin 16, while a lower DPI keeps 14 and 8.
    const float scale = std::max(BasePixelsPerPoint, screen != nullptr ? screen->Dpi() / Screen::DefaultDpi : 1.0F);
    const int fontPixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(BaseFontPixels) * scale)));
    const float margin = BaseMargin * scale;
    const float padding = BasePadding * scale;

    // Clearing the cached text makes the line render again in the new size. If creating the font
    // fails during a size change, the old font stays in use and no other size is tried.
    if (!_fontMissing && (!_font || _fontPixels != fontPixels)) {
        try {
            _font = std::make_unique<Font>(fontPixels);
            _fontPixels = fontPixels;
            _renderedText.clear();
        } catch (const std::exception& error) {
            // Without a font the panel still shows, empty; saying so once is enough.
            _fontMissing = true;
            Debug::LogWarning(std::string("The statistics overlay has no font: ") + error.what());
        }
    }
    const std::string text = Text();
    if (_font && (text != _renderedText || !_textTexture)) {
        _textTexture = _font->Render(text, Color32(255, 255, 255, 255));
        _renderedText = text;
    }
    const float textWidth = _textTexture ? static_cast<float>(_textTexture->Width()) : 120.0F * scale;
    const float textHeight = _textTexture ? static_cast<float>(_textTexture->Height()) : static_cast<float>(fontPixels);
    // The panel goes first so that the text lies on top. At scale 1, a text of 80 by 16 gets a
    // panel of 88 by 24 at (8, 8) and itself starts at (12, 12).
    backend.DrawQuad(nullptr, margin, margin, textWidth + 2.0F * padding, textHeight + 2.0F * padding,
        Color32(0, 0, 0, 170));
    if (_textTexture) {
        backend.DrawQuad(_textTexture.get(), margin + padding, margin + padding, textWidth, textHeight,
            Color32(255, 255, 255, 255));
    }
}

} // namespace Engine
