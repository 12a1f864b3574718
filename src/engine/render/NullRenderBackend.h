#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// Draws nothing; counts what it is given and remembers the draw calls of the current frame in order,
// so headless runs and tests can see what a window would have shown and in which order.
class NullRenderBackend final : public RenderBackend {
public:
    struct DrawCall {
        std::uint64_t TextureId = 0; // 0 for untextured geometry
        std::size_t Triangles = 0;
        std::size_t Vertices = 0;
        Color32 FirstColor;
        std::optional<PixelRect> Clip;
    };

    NullRenderBackend(int width, int height);

    [[nodiscard]] int OutputWidth() const noexcept override { return _width; }
    [[nodiscard]] int OutputHeight() const noexcept override { return _height; }
    void Resize(int width, int height) override;
    [[nodiscard]] bool DrawsPixels() const noexcept override { return false; }
    void Clear(const Color& color) override;
    void SetClipRect(const std::optional<PixelRect>& rect) override { _clip = rect; }
    [[nodiscard]] std::optional<PixelRect> ClipRect() const override { return _clip; }
    void Present() override { ++_presented; }
    [[nodiscard]] std::optional<FrameImage> ReadPixels() override { return std::nullopt; }

    [[nodiscard]] const std::vector<DrawCall>& DrawCalls() const noexcept { return _drawCalls; }
    [[nodiscard]] std::optional<Color> LastClearColor() const noexcept { return _clearColor; }
    [[nodiscard]] std::size_t FramesPresented() const noexcept { return _presented; }

protected:
    void StartFrame() override;
    void SubmitGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices,
        std::span<const int> indices) override;

private:
    int _width;
    int _height;
    std::optional<PixelRect> _clip;
    std::optional<Color> _clearColor;
    std::vector<DrawCall> _drawCalls;
    std::size_t _presented = 0;
};

} // namespace Engine
