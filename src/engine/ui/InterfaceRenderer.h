#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/CanvasElements.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

class World;

// Draws the world's canvases over the world, as the "Interface" pass of the world's graphics.
namespace InterfaceRenderer {

inline constexpr std::string_view PassName = "Interface";

// Adds the pass to the world's graphics once; nothing happens without graphics (headless tests that
// only look at the interface's state). Canvases call it when they wake.
void Register(World& world);

// Brings the canvases up to date and draws them into the back end, whose height turns the
// interface's lower-left origin into the surface's upper-left one. Returns the draw calls made.
std::size_t Draw(World& world, RenderBackend& backend);

// What one drawing of the interface works in, kept by the pass from frame to frame for its storage.
struct DrawBuffers final {
    // Its canvases serve the update before drawing too.
    CanvasElementBuffers elements;
    std::vector<float> groupAlphas;
    std::vector<DrawVertex> vertices;
    DrawList list;
};
std::size_t Draw(World& world, RenderBackend& backend, DrawBuffers& buffers);

} // namespace InterfaceRenderer

} // namespace Engine
