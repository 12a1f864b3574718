#pragma once

#include "engine/math/Color32.h"
#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

class DrawList;

// The pixel arithmetic of a layer's picture (see SdlRenderBackend): drawn over transparent pixels with
// blending, then shown over the frame with straight alpha.

// A layer that starts with a fill of one translucent colour over a rectangle, under everything else
// the layer draws (a screen's dimmed backdrop). The fill is drawn straight onto the frame, and the
// picture holds only what lies over it. `rect` holds every pixel the fill can touch.
struct BaseFill final {
    Color32 color;
    PixelRect rect;
};

// Command `first` of `list` as a base fill, when it is one: no texture, one translucent colour at every
// corner, two triangles that tile a rectangle, and every command after it inside the pixels around that
// rectangle (`bounds` holds each command's pixels).
[[nodiscard]] std::optional<BaseFill> FindBaseFill(const DrawList& list, std::size_t first,
    std::span<const PixelRect> bounds);

// Storage FindIslands works in, kept by its caller so that a frame asks nothing of the heap.
struct IslandStorage final {
    std::vector<PixelRect> rects;
    std::vector<std::size_t> numbers;
};

// Splits the commands of one piece of a layer (`bounds` holds each one's pixels) into islands whose
// pixels no other island's commands touch, each to be kept as a picture of its own: a bar along the top
// and a panel in the middle then cost their own areas, not the rectangle around both. Islands whose
// rectangles meet are joined, so no picture covers another's; past `maximum` islands the last takes
// the rest. `islandOf` receives each command's island, numbered in the order of their first commands (a
// command that touches nothing goes with the one before it). Returns how many there are, at least one.
std::size_t FindIslands(std::span<const PixelRect> bounds, std::size_t maximum, std::vector<std::size_t>& islandOf,
    IslandStorage& storage);

// Turns pixels read back from a picture (ARGB8888) into straight alpha: blending
// onto transparent pixels leaves colours multiplied by their alpha.
void ToStraightAlpha(std::span<std::uint32_t> pixels);

} // namespace Engine
