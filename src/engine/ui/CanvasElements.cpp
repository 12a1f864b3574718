#include "engine/ui/CanvasElements.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>

namespace Engine {

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b)
{
    if (!a) {
        return b;
    }
    const float xMin = std::max(a->XMin(), b.XMin());
    const float yMin = std::max(a->YMin(), b.YMin());
    const float xMax = std::max(xMin, std::min(a->XMax(), b.XMax()));
    const float yMax = std::max(yMin, std::min(a->YMax(), b.YMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Notes in `masked` when a mask cuts.
std::optional<Rect> MaskOf(const GameObject& object, const std::optional<Rect>& clip, bool& masked)
{
    std::optional<Rect> result = clip;
    object.ForEachComponent<RectMask2D>([&](const Component& /*component*/, const RectMask2D& mask) {
        if (mask.IsEnabled()) {
            result = Intersect(result, mask.WorldClipRect());
            masked = true;
        }
    });
    return result;
}

// The masks above a batch's root, which a nested canvas still lies under.
std::optional<Rect> InheritedClip(const GameObject& root, bool& masked)
{
    std::vector<const GameObject*> ancestors;
    for (const GameObject* object = root.Parent(); object != nullptr; object = object->Parent()) {
        ancestors.push_back(object);
    }
    std::optional<Rect> clip;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        clip = MaskOf(**it, clip, masked);
    }
    return clip;
}

// `object` is active in the hierarchy; so its children are when they are switched on themselves.
void Collect(GameObject& object, Canvas& batch, const std::optional<Rect>& parentClip, std::vector<CanvasElement>& out,
    bool& masked)
{
    if (&object != &batch.GetGameObject()) {
        // A nested canvas that sorts itself draws in its own batch.
        if (Canvas* nested = object.GetComponent<Canvas>();
            nested != nullptr && nested->IsEnabled() && nested->OverrideSorting()) {
            return;
        }
    }
    const std::optional<Rect> clip = MaskOf(object, parentClip, masked);
    object.ForEachComponent<Graphic>([&](const Component& /*component*/, Graphic& graphic) {
        if (graphic.IsEnabled()) {
            graphic.SetDepth(static_cast<int>(out.size()));
            out.push_back({&graphic, &batch, clip});
        }
    });
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) {
            Collect(child, batch, clip, out, masked);
        }
    }
}

} // namespace

std::vector<CanvasElement> CollectCanvasElements(World& world)
{
    CanvasElementBuffers buffers;
    CollectCanvasElements(world, buffers);
    return std::move(buffers.elements);
}

void CollectCanvasElements(World& world, CanvasElementBuffers& buffers)
{
    if (buffers.kept && buffers.world == &world && buffers.revision == world.HierarchyRevision()) {
        return;
    }
    for (Graphic* graphic : buffers.graphics.Find(world)) {
        graphic->SetDepth(-1);
    }
    buffers.elements.clear();
    bool masked = false;
    Canvas::SortingCanvases(world, buffers.canvases, buffers.sortingCanvases);
    for (Canvas* canvas : buffers.sortingCanvases) {
        GameObject& root = canvas->GetGameObject();
        if (root.ActiveInHierarchy()) {
            Collect(root, *canvas, canvas->IsRootCanvas() ? std::nullopt : InheritedClip(root, masked),
                buffers.elements, masked);
        }
    }
    buffers.world = &world;
    buffers.revision = world.HierarchyRevision();
    buffers.kept = !masked;
}

} // namespace Engine
