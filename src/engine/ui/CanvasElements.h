#pragma once

#include "engine/core/KeptObjectsOfType.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class World;

// A graphic in the order the interface draws it; the last one drawn is on top, which is also the one
// the pointer hits first.
struct CanvasElement final {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // The intersection of the masks above it, in world coordinates; none when nothing cuts it.
    std::optional<Rect> clip;
    // The first of the canvas groups over it in CanvasElementBuffers::groups, -1 when none is.
    int group = -1;
    // The last of the masks over it in CanvasElementBuffers::masks, -1 when none is.
    int mask = -1;
};

// A canvas group over some of the elements, and the one after it on the way up (-1 at the top): from an
// element's first group onwards, the chain holds the groups in the order CanvasGroup combines them,
// switched on or not.
struct CanvasGroupLink final {
    const CanvasGroup* group = nullptr;
    int next = -1;
};

// A mask over some of the elements, and the one it lies under (-1 at the top): an element's clip is the
// intersection of the enabled masks along its chain, taken from the top down.
struct CanvasMaskLink final {
    const RectMask2D* mask = nullptr;
    int above = -1;
};

// Every enabled graphic under an enabled canvas, in drawing order: canvases by sorting order, each
// canvas's elements in hierarchy order (parents before children, later siblings later). Sets each
// graphic's depth. The pointers are valid until the hierarchy changes. The elements come without their
// canvas groups and masks (`group` and `mask` are -1), which only the buffers below keep.
[[nodiscard]] std::vector<CanvasElement> CollectCanvasElements(World& world);

// The same into storage the caller keeps from frame to frame. The elements are kept until the hierarchy
// changes (see World::HierarchyRevision); their clips are worked out on every call, since where a mask
// is depends on every move above it.
struct CanvasElementBuffers final {
    std::vector<CanvasElement> elements;
    // Before their members: a link's next one comes earlier in the list.
    std::vector<CanvasGroupLink> groups;
    // Likewise, a link's `above` comes earlier; and the clip at each link, as of the last call.
    std::vector<CanvasMaskLink> masks;
    std::vector<std::optional<Rect>> maskClips;
    KeptObjectsOfType<Graphic> graphics{true};
    KeptObjectsOfType<Canvas> canvases;
    std::vector<Canvas*> sortingCanvases;
    const World* world = nullptr;
    std::uint64_t revision = 0;
    bool kept = false;
};
void CollectCanvasElements(World& world, CanvasElementBuffers& buffers);

// What the enabled groups over each element allow together, as CanvasGroup::GroupAlpha reads them: one
// value for each of buffers.groups, into `alphas`, and the element's alpha is alphas[element.group] (1
// without a group).
void GroupAlphas(const CanvasElementBuffers& buffers, std::vector<float>& alphas);
[[nodiscard]] inline float GroupAlpha(const CanvasElement& element, const std::vector<float>& alphas) noexcept
{
    return element.group >= 0 ? alphas[static_cast<std::size_t>(element.group)] : 1.0F;
}

// Whether a world point survives the clip (the lower and left edges are inside).
[[nodiscard]] inline bool InsideClip(const std::optional<Rect>& clip, float x, float y) noexcept
{
    return !clip || (x >= clip->XMin() && x < clip->XMax() && y >= clip->YMin() && y < clip->YMax());
}

} // namespace Engine
