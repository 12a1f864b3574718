#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// One corner of a triangle as the back ends take it. Unlike the rest of the engine, positions here are
// surface pixels with the origin at the upper-left corner and y growing downwards, and texture
// coordinates run from the upper-left corner of the image: that is how SDL draws, and it keeps the
// per-vertex work out of the back ends. Whoever fills these (the world drawer, the interface) converts.
struct DrawVertex {
    Vector2 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

// A rectangle of whole surface pixels, origin upper-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] constexpr bool Empty() const noexcept { return width <= 0 || height <= 0; }
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) noexcept = default;
};

// The part two rectangles share (empty when none).
[[nodiscard]] PixelRect Intersection(const PixelRect& a, const PixelRect& b) noexcept;
// The smallest rectangle around both; an empty one adds nothing.
[[nodiscard]] PixelRect Enclosing(const PixelRect& a, const PixelRect& b) noexcept;
// Whether `inner` lies inside `outer`; an empty rectangle lies inside anything.
[[nodiscard]] bool Contains(const PixelRect& outer, const PixelRect& inner) noexcept;

class DrawList;

// What a frame drew, counted by every back end the same way.
struct RenderStats {
    std::size_t DrawCalls = 0;
    std::size_t Triangles = 0;
    std::size_t Vertices = 0;
    std::size_t Sprites = 0;
    std::size_t Meshes = 0;
};

// A captured frame: RGBA pixels, rows from the top down.
struct FrameImage {
    int Width = 0;
    int Height = 0;
    std::vector<Color32> Pixels;
    [[nodiscard]] Color32 At(int x, int y) const noexcept
    {
        if (x < 0 || y < 0 || x >= Width || y >= Height) {
            return {0, 0, 0, 0};
        }
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
    }
};

// Where frames go. The SDL back end draws with SDL_RenderGeometry into a window or a surface; the null
// back end draws nothing and only counts. Everything above (cameras, sorting, interface) is the same
// for both, so counts from a headless run match what a window would draw, except for the pieces that
// the world drawer cuts triangles into for SDL's textures (along the copies of a repeating texture, and
// where a slant would bend them): a back end without pixels is given the triangles whole.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // The size of the drawing surface in pixels.
    [[nodiscard]] virtual int OutputWidth() const noexcept = 0;
    [[nodiscard]] virtual int OutputHeight() const noexcept = 0;
    // Surfaces that the back end owns follow the screen's size; a window's renderer follows the window.
    virtual void Resize(int width, int height) = 0;
    // False for a back end that only counts: work that changes only how pixels look can be left out.
    [[nodiscard]] virtual bool DrawsPixels() const noexcept { return true; }

    // Starts a frame and resets the counts.
    void BeginFrame()
    {
        _stats = {};
        StartFrame();
    }
    virtual void Clear(const Color& color) = 0;
    // Triangles with straight-alpha blending; a null texture draws vertex colours only. Indices that
    // name no vertex are a programming error (std::out_of_range), never read.
    void DrawGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices, std::span<const int> indices);
    // A rectangle in surface pixels (origin upper-left), showing the part of the texture between the
    // texture coordinates uvMin and uvMax (origin upper-left, as DrawVertex takes them); a null texture
    // fills it with the colour.
    void DrawQuad(const Texture2D* texture, float x, float y, float width, float height, Color32 color,
        Vector2 uvMin = {0.0F, 0.0F}, Vector2 uvMax = {1.0F, 1.0F});
    // Draws a list in order, each command within its own clip rectangle (none: the whole surface), and
    // leaves the clip rectangle as it was. `layer` tells the lists of different callers apart: a back
    // end may keep each layer's picture and show it again while the same list comes. Counted like the
    // draws it is made of.
    void DrawLayer(std::uint64_t layer, const DrawList& list);
    // Limits drawing to a rectangle until it is cleared with nullopt (scroll views use it).
    virtual void SetClipRect(const std::optional<PixelRect>& rect) = 0;
    [[nodiscard]] virtual std::optional<PixelRect> ClipRect() const = 0;
    // Shows the frame (a window) or keeps it (a surface).
    virtual void Present() = 0;
    // The frame drawn so far; nullopt for a back end that keeps no pixels.
    [[nodiscard]] virtual std::optional<FrameImage> ReadPixels() = 0;

    // What the renderers counted as they submitted their work.
    void CountSprite() noexcept { ++_stats.Sprites; }
    void CountMesh() noexcept { ++_stats.Meshes; }
    [[nodiscard]] const RenderStats& Stats() const noexcept { return _stats; }

protected:
    RenderBackend() = default;
    virtual void StartFrame() = 0;
    virtual void SubmitGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices,
        std::span<const int> indices) = 0;
    // Draws the commands one after the other; a back end that keeps pictures does better.
    virtual void SubmitLayer(std::uint64_t layer, const DrawList& list);

private:
    RenderStats _stats;
};

} // namespace Engine
