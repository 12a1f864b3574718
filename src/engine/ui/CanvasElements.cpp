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
    // Raising the maximum to the minimum keeps a disjoint pair from giving an inverted rectangle.
    // For 0..10 and 20..30 the minimum is 20 and the maximum goes from 10 to 20, an empty range
    // that InsideClip rejects for any point.
    const float xMax = std::max(xMin, std::min(a->XMax(), b.XMax()));
    const float yMax = std::max(yMin, std::min(a->YMax(), b.YMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Links the masks on `object` under `above`, in the order of its components, and gives the last of them
// (`above` without any).
int LinkMasks(const GameObject& object, int above, std::vector<CanvasMaskLink>& masks)
{
    object.ForEachComponent<RectMask2D>([&](const Component& /*component*/, const RectMask2D& mask) {
        masks.push_back({&mask, above});
        above = static_cast<int>(masks.size() - 1);
    });
    return above;
}

// Links what lies on the objects above a batch's root, which a nested canvas still lies under, from the
// top down; gives the last link (-1 without any).
template <typename Link, typename LinkOne>
int InheritedLinks(const GameObject& root, std::vector<Link>& links, LinkOne linkOne)
{
    std::vector<const GameObject*> ancestors;
    for (const GameObject* object = root.Parent(); object != nullptr; object = object->Parent()) {
        ancestors.push_back(object);
    }
    int last = -1;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        last = linkOne(**it, last, links);
    }
    return last;
}

// Where each mask cuts now, and with it each element's clip.
void UpdateClips(CanvasElementBuffers& buffers)
{
    if (buffers.masks.empty()) {
        return; // nothing cuts: the clips stay none, as collected
    }
    buffers.maskClips.resize(buffers.masks.size());
    for (std::size_t i = 0; i < buffers.masks.size(); ++i) {
        const CanvasMaskLink& link = buffers.masks[i];
        const std::optional<Rect> above = link.above >= 0 ? buffers.maskClips[static_cast<std::size_t>(link.above)]
                                                          : std::nullopt;
        buffers.maskClips[i] = link.mask->IsEnabled() ? Intersect(above, link.mask->WorldClipRect()) : above;
    }
    for (CanvasElement& element : buffers.elements) {
        element.clip = element.mask >= 0 ? buffers.maskClips[static_cast<std::size_t>(element.mask)] : std::nullopt;
    }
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

// `object` is active in the hierarchy; so its children are when they are switched on themselves.
void Collect(GameObject& object, Canvas& batch, int parentMask, int parentGroup, CanvasElementBuffers& out)
{
    if (&object != &batch.GetGameObject()) {
        // A nested canvas that sorts itself draws in its own batch.
        if (Canvas* nested = object.GetComponent<Canvas>();
            nested != nullptr && nested->IsEnabled() && nested->OverrideSorting()) {
            return;
        }
    }
    const int mask = LinkMasks(object, parentMask, out.masks);
    const int group = LinkGroups(object, parentGroup, out.groups);
    object.ForEachComponent<Graphic>([&](const Component& /*component*/, Graphic& graphic) {
        if (graphic.IsEnabled()) {
            graphic.SetDepth(static_cast<int>(out.elements.size()));
            out.elements.push_back({&graphic, &batch, std::nullopt, group, mask});
        }
    });
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) {
            Collect(child, batch, mask, group, out);
        }
    }
}

} // namespace

std::vector<CanvasElement> CollectCanvasElements(World& world)
{
    CanvasElementBuffers buffers;
    CollectCanvasElements(world, buffers);
    // The links go with the buffers.
    for (CanvasElement& element : buffers.elements) {
        element.group = -1;
        element.mask = -1;
    }
    return std::move(buffers.elements);
}

void CollectCanvasElements(World& world, CanvasElementBuffers& buffers)
{
    if (buffers.kept && buffers.world == &world && buffers.revision == world.HierarchyRevision()) {
        UpdateClips(buffers);
        return;
    }
    for (Graphic* graphic : buffers.graphics.Find(world)) {
        graphic->SetDepth(-1);
    }
    buffers.elements.clear();
    buffers.groups.clear();
    buffers.masks.clear();
    Canvas::SortingCanvases(world, buffers.canvases, buffers.sortingCanvases);
    for (Canvas* canvas : buffers.sortingCanvases) {
        GameObject& root = canvas->GetGameObject();
        if (root.ActiveInHierarchy()) {
            const bool nested = !canvas->IsRootCanvas();
            Collect(root, *canvas, nested ? InheritedLinks(root, buffers.masks, LinkMasks) : -1,
                nested ? InheritedLinks(root, buffers.groups, LinkGroups) : -1, buffers);
        }
    }
    UpdateClips(buffers);
    buffers.world = &world;
    buffers.revision = world.HierarchyRevision();
    buffers.kept = true;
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
