#pragma once

#include "engine/math/Color32.h"
#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Engine {

class DrawList;

// The pixel arithmetic of a layer's picture (see SdlRenderBackend): drawn over transparent pixels with
// blending, then shown over the frame with straight alpha.

// A layer that starts with a fill of one translucent colour over a whole rectangle of pixels, under
// everything else the layer draws (a screen's dimmed backdrop). The fill is drawn straight onto the
// frame, and the picture holds only what lies over it.
struct BaseFill final {
    Color32 color;
    PixelRect rect;
};

// Command `first` of `list` as a base fill, when it is one: no texture, one colour at every corner, two
// triangles that tile a rectangle with whole-pixel sides, and every command after it inside that
// rectangle (`bounds` holds each command's pixels).
[[nodiscard]] std::optional<BaseFill> FindBaseFill(const DrawList& list, std::size_t first,
    std::span<const PixelRect> bounds);

// Turns pixels read back from a picture (ARGB8888) into straight alpha: blending
// onto transparent pixels leaves colours multiplied by their alpha.
void ToStraightAlpha(std::span<std::uint32_t> pixels);

} // namespace Engine
