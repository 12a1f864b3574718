/*
 * Supplies what graphics share: the lookup of their canvas and rectangle, a default mesh of one
 * coloured quad, and a mesh that is rebuilt only when the layout revision moved or the kept one
 * was forgotten.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace Engine {

Canvas* Graphic::GetCanvas() const
{
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
        // A disabled canvas does not end the search, so a graphic under one can still belong to an
        // enabled canvas further up.
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

RectTransform& Graphic::GetRectTransform() const
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        throw std::logic_error("The graphic on \"" + GetGameObject().Path() + "\" needs a RectTransform on its object");
    }
    return *rect;
}

void Graphic::PopulateMesh(UiMesh& mesh)
{
    const Rect rect = GetRectTransform().GetRect();
    mesh.AddQuad(rect.Min(), rect.Max(), _color);
}

const UiMesh& Graphic::CurrentMesh()
{
    const World& world = GetWorld();
    if (_keptMesh.HoldsFor(world.LayoutRevision())) {
        return _keptMesh.value;
    }
    // Forgetting comes before the rebuild, so that a PopulateMesh that throws halfway cannot leave
    // a partial mesh marked as current.
    _keptMesh.Forget();
    _keptMesh.value.Clear();
    PopulateMesh(_keptMesh.value);
    // Taken after populating: reading the rectangle may line the element up, which moves the revision.
    _keptMesh.KeepFor(world.LayoutRevision());
    return _keptMesh.value;
}

bool Graphic::Raycast(const Vector2& /*screenPoint*/) const { return true; }

} // namespace Engine
