#pragma once

#include "engine/core/KeptObjectsOfType.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class World;

// A graphic in the order the interface draws it; the last one drawn is on top, which is also the one
// the pointer hits first.
struct CanvasElement final {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // The intersection of the masks above it, in world coordinates; none when nothing cuts it.
    std::optional<Rect> clip;
};

// Every enabled graphic under an enabled canvas, in drawing order: canvases by sorting order, each
// canvas's elements in hierarchy order (parents before children, later siblings later). Sets each
// graphic's depth. The pointers are valid until the hierarchy changes.
[[nodiscard]] std::vector<CanvasElement> CollectCanvasElements(World& world);

// The same into storage the caller keeps from frame to frame. The elements are kept until the hierarchy
// changes (see World::HierarchyRevision), unless a mask cuts some of them: where a mask is depends on
// every move above it, so then they are collected every time.
struct CanvasElementBuffers final {
    std::vector<CanvasElement> elements;
    KeptObjectsOfType<Graphic> graphics{true};
    KeptObjectsOfType<Canvas> canvases;
    std::vector<Canvas*> sortingCanvases;
    const World* world = nullptr;
    std::uint64_t revision = 0;
    bool kept = false;
};
void CollectCanvasElements(World& world, CanvasElementBuffers& buffers);

// Whether a world point survives the clip (the lower and left edges are inside).
[[nodiscard]] inline bool InsideClip(const std::optional<Rect>& clip, float x, float y) noexcept
{
    return !clip || (x >= clip->XMin() && x < clip->XMax() && y >= clip->YMin() && y < clip->YMax());
}

} // namespace Engine
