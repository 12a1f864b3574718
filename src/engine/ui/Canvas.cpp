#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InterfaceRenderer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

void Canvas::Awake()
{
    // GetRectTransform throws without a RectTransform, so the canvas adds one when its object has
    // another kind of transform.
    if (dynamic_cast<RectTransform*>(&GetTransform()) == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
    // The canvas draws through the world's graphics, when there are any (headless tests have none).
    InterfaceRenderer::Register(GetWorld());
}

void Canvas::LateUpdate() { InterfaceRenderer::Register(GetWorld()); }

void Canvas::SetSortingOrder(int order) noexcept
{
    if (order != _sortingOrder) {
        _sortingOrder = order;
        // What is drawn in which order is kept with the hierarchy it was worked out from.
        MarkHierarchyChanged();
    }
}

void Canvas::SetOverrideSorting(bool value) noexcept
{
    if (value != _overrideSorting) {
        _overrideSorting = value;
        MarkHierarchyChanged();
    }
}

bool Canvas::IsRootCanvas() const
{
    const std::uint64_t revision = GetWorld().HierarchyRevision();
    if (_keptRoot.HoldsFor(revision)) {
        return _keptRoot.value;
    }
    bool root = true;
    for (const GameObject* object = GetGameObject().Parent(); object != nullptr && root; object = object->Parent()) {
        if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
            root = false;
        }
    }
    _keptRoot.value = root;
    _keptRoot.KeepFor(revision);
    return root;
}

Canvas& Canvas::RootCanvas()
{
    // The walk goes on to the top and keeps overwriting the result, so the outermost enabled
    // canvas wins, or this one if there is none above.
    Canvas* root = this;
    for (GameObject* object = GetGameObject().Parent(); object != nullptr; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
            root = canvas;
        }
    }
    return *root;
}

Canvas& Canvas::SortingCanvas()
{
    if (_overrideSorting) {
        return *this;
    }
    for (GameObject* object = GetGameObject().Parent(); object != nullptr; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>();
            canvas != nullptr && canvas->IsEnabled() && (canvas->_overrideSorting || canvas->IsRootCanvas())) {
            return *canvas;
        }
    }
    return *this;
}

RectTransform& Canvas::GetRectTransform() const
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        throw std::logic_error("The canvas on \"" + GetGameObject().Path() + "\" has no RectTransform");
    }
    return *rect;
}

Vector2 Canvas::ScreenSize() const
{
    if (const Screen* screen = GetWorld().FindService<Screen>()) {
        return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    }
    return {static_cast<float>(Screen::DefaultWidth), static_cast<float>(Screen::DefaultHeight)};
}

void Canvas::UpdateRootPlacement()
{
    if (!IsRootCanvas()) {
        return;
    }
    const Vector2 screen = ScreenSize();
    if (const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>();
        scaler != nullptr && scaler->IsEnabled()) {
        SetScaleFactor(scaler->ComputeScaleFactor(screen));
    }
    RectTransform& rect = GetRectTransform();
    const Vector2 pivot{0.5F, 0.5F};
    const Vector2 size = screen / _scaleFactor;
    const Vector3 scale{_scaleFactor, _scaleFactor, 1.0F};
    const Vector3 position{screen.x * 0.5F, screen.y * 0.5F, 0.0F};
    // As it was (every frame but those where the screen or the scale changed): setting it again would
    // only line it up once more with what it already is.
    if (SameBits(rect.AnchorMin(), Vector2::zero) && SameBits(rect.AnchorMax(), Vector2::zero)
        && SameBits(rect.Pivot(), pivot) && SameBits(rect.SizeDelta(), size)
        && SameBits(rect.LocalRotation(), Quaternion::identity) && SameBits(rect.LocalScale(), scale)
        && SameBits(rect.LocalPosition(), position)) {
        return;
    }
    rect.SetAnchors(Vector2::zero, Vector2::zero);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetLocalRotation(Quaternion::identity);
    rect.SetLocalScale(scale);
    rect.SetLocalPosition(position);
}

namespace {

void RealignTree(GameObject& object)
{
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* rect = ComponentCast<RectTransform>(&object.GetTransform())) {
        rect->Realign();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        RealignTree(object.Child(i));
    }
}

} // namespace

void Canvas::UpdateLayout()
{
    // Placement and layout are asked for twice a frame (pointer events, then drawing) and nearly always
    // find nothing changed. A turn is the one change to the placement that is no layout value.
    const Vector2 screen = ScreenSize();
    if (_laidOut && GetWorld().LayoutRevision() == _laidOutRevision && SameBits(screen, _laidOutScreen)
        && SameBits(GetTransform().LocalRotation(), Quaternion::identity)) {
        return;
    }
    UpdateRootPlacement();
    _laidOutScreen = screen;
    const std::uint64_t revision = GetWorld().LayoutRevision();
    if (_laidOut && revision == _laidOutRevision) {
        return;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(GetRectTransform());
    RealignTree(GetGameObject());
    // Kept as it was before the pass: a pass that changed something (a size a later pass reads, a
    // position lined up) runs once more, until one changes nothing.
    _laidOut = true;
    _laidOutRevision = revision;
}

void Canvas::ForceUpdateCanvases(World& world)
{
    KeptObjectsOfType<Canvas> canvases;
    ForceUpdateCanvases(world, canvases);
}

void Canvas::ForceUpdateCanvases(World& world, KeptObjectsOfType<Canvas>& canvases)
{
    for (Canvas* canvas : canvases.Find(world)) {
        if (canvas->IsEnabled() && canvas->IsRootCanvas()) {
            canvas->UpdateLayout();
        }
    }
}

std::vector<Canvas*> Canvas::SortingCanvases(World& world)
{
    KeptObjectsOfType<Canvas> found;
    std::vector<Canvas*> canvases;
    SortingCanvases(world, found, canvases);
    return canvases;
}

void Canvas::SortingCanvases(World& world, KeptObjectsOfType<Canvas>& found, std::vector<Canvas*>& canvases)
{
    const std::vector<Canvas*>& all = found.Find(world);
    canvases.assign(all.begin(), all.end());
    std::erase_if(canvases, [](const Canvas* canvas) {
        return !canvas->IsEnabled() || !(canvas->IsRootCanvas() || canvas->OverrideSorting());
    });
    // Each one moves in after those that sort before or with it: stable, without the buffer of a stable
    // sort.
    const auto before = [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); };
    for (auto next = canvases.begin(); next != canvases.end(); ++next) {
        std::rotate(std::upper_bound(canvases.begin(), next, *next, before), next, next + 1);
    }
}

} // namespace Engine
