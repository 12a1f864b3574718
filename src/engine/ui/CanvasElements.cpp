#include "engine/ui/CanvasElements.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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

// Links the groups on `object` in front of `above`, and gives the first of them (`above` without any).
// Walking up, an object's groups come in the order of its components, before those of its parent.
int LinkGroups(const GameObject& object, int above, std::vector<CanvasGroupLink>& groups)
{
    const std::size_t first = groups.size();
    object.ForEachComponent<CanvasGroup>([&](const Component& /*component*/, const CanvasGroup& group) {
        groups.push_back({&group, -1});
    });
    if (groups.size() == first) {
        return above;
    }
    // Each links to the next one on the object, the last to the groups above; they were found in
    // component order, so the list is reversed to keep a link's next one before it.
    std::reverse(groups.begin() + static_cast<std::ptrdiff_t>(first), groups.end());
    int next = above;
    for (std::size_t i = first; i < groups.size(); ++i) {
        groups[i].next = next;
        next = static_cast<int>(i);
    }
    return next;
}

// The groups above a batch's root, which a nested canvas still lies under.
int InheritedGroups(const GameObject& root, std::vector<CanvasGroupLink>& groups)
{
    std::vector<const GameObject*> ancestors;
    for (const GameObject* object = root.Parent(); object != nullptr; object = object->Parent()) {
        ancestors.push_back(object);
    }
    int group = -1;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        group = LinkGroups(**it, group, groups);
    }
    return group;
}

// `object` is active in the hierarchy; so its children are when they are switched on themselves.
void Collect(GameObject& object, Canvas& batch, const std::optional<Rect>& parentClip, int parentGroup,
    CanvasElementBuffers& out, bool& masked)
{
    if (&object != &batch.GetGameObject()) {
        // A nested canvas that sorts itself draws in its own batch.
        if (Canvas* nested = object.GetComponent<Canvas>();
            nested != nullptr && nested->IsEnabled() && nested->OverrideSorting()) {
            return;
        }
    }
    const std::optional<Rect> clip = MaskOf(object, parentClip, masked);
    const int group = LinkGroups(object, parentGroup, out.groups);
    object.ForEachComponent<Graphic>([&](const Component& /*component*/, Graphic& graphic) {
        if (graphic.IsEnabled()) {
            graphic.SetDepth(static_cast<int>(out.elements.size()));
            out.elements.push_back({&graphic, &batch, clip, group});
        }
    });
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) {
            Collect(child, batch, clip, group, out, masked);
        }
    }
}

} // namespace

std::vector<CanvasElement> CollectCanvasElements(World& world)
{
    CanvasElementBuffers buffers;
    CollectCanvasElements(world, buffers);
    // The group links go with the buffers.
    for (CanvasElement& element : buffers.elements) {
        element.group = -1;
    }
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
    buffers.groups.clear();
    bool masked = false;
    Canvas::SortingCanvases(world, buffers.canvases, buffers.sortingCanvases);
    for (Canvas* canvas : buffers.sortingCanvases) {
        GameObject& root = canvas->GetGameObject();
        if (root.ActiveInHierarchy()) {
            const bool nested = !canvas->IsRootCanvas();
            Collect(root, *canvas, nested ? InheritedClip(root, masked) : std::nullopt,
                nested ? InheritedGroups(root, buffers.groups) : -1, buffers, masked);
        }
    }
    buffers.world = &world;
    buffers.revision = world.HierarchyRevision();
    buffers.kept = !masked;
}

void GroupAlphas(const CanvasElementBuffers& buffers, std::vector<float>& alphas)
{
    // A link's next one comes first, so one pass from the front sees every chain worked out above it.
    alphas.resize(buffers.groups.size());
    for (std::size_t i = 0; i < buffers.groups.size(); ++i) {
        const CanvasGroupLink& link = buffers.groups[i];
        const float above = link.next >= 0 ? alphas[static_cast<std::size_t>(link.next)] : 1.0F;
        const CanvasGroup& group = *link.group;
        if (!group.IsEnabled()) {
            alphas[i] = above;
        } else {
            alphas[i] = group.Alpha() * (group.IgnoreParentGroups() ? 1.0F : above);
        }
    }
}

} // namespace Engine
