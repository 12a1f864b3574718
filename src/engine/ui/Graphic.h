#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/KeptAtRevision.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something the canvas draws and the pointer can hit. The plain graphic fills its rectangle with its
// colour; a transparent one is an invisible hit area.
//
// Two more factors change how it looks without touching the colour the set-up gave it: the tint a
// control's state puts on its target graphic, and a fade alpha (a toggle's mark fades in and out).
//
// The mesh is kept from frame to frame and made again only when something it is made of changed: a
// value of the graphic's own, whose setter forgets the kept mesh, or a layout value (its rectangle, the
// canvas's scale, a label's text), which moves the world's layout revision.
class Graphic : public Behaviour {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    ~Graphic() override = default;

    [[nodiscard]] const Color& GetColor() const noexcept { return _color; }
    void SetColor(const Color& color) noexcept { SetMeshValue(_color, color); }
    // Whether the pointer can hit it (and so whether it blocks what lies under it).
    [[nodiscard]] bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool value) noexcept { _raycastTarget = value; }

    [[nodiscard]] const Color& StateTint() const noexcept { return _stateTint; }
    void SetStateTint(const Color& tint) noexcept { _stateTint = tint; }
    [[nodiscard]] float FadeAlpha() const noexcept { return _fadeAlpha; }
    void SetFadeAlpha(float alpha) noexcept { _fadeAlpha = alpha; }

    // The nearest enabled canvas above (or on) this object, or null when it is not under one.
    [[nodiscard]] Canvas* GetCanvas() const;
    [[nodiscard]] RectTransform& GetRectTransform() const;

    // Fills the mesh in local coordinates. The canvas applies the transform, the tint, the fade and
    // the canvas groups' alpha. An override that reads a value of its own forgets the kept mesh when
    // that value changes (SetMeshValue, MarkMeshChanged), unless it is a layout value.
    virtual void PopulateMesh(UiMesh& mesh);
    // The mesh PopulateMesh made, made again first when something it is made of changed. When
    // PopulateMesh throws, nothing is kept and the next call tries again.
    [[nodiscard]] const UiMesh& CurrentMesh();
    // A further test of a point that lies inside the rectangle (screen pixels); true by default.
    [[nodiscard]] virtual bool Raycast(const Vector2& screenPoint) const;

    // Its place in the last drawing order, -1 when it was not drawn.
    [[nodiscard]] int Depth() const noexcept { return _depth; }
    void SetDepth(int depth) noexcept { _depth = depth; }

protected:
    // Sets a value PopulateMesh reads; the kept mesh goes when it really changed (to other bits).
    template <typename V>
    void SetMeshValue(V& field, const V& value) noexcept
    {
        if (AssignIfChanged(field, value)) {
            MarkMeshChanged();
        }
    }
    void MarkMeshChanged() noexcept { _keptMesh.Forget(); }

private:
    KeptAtRevision<UiMesh> _keptMesh;
    Color _color = Color::white;
    bool _raycastTarget = true;
    Color _stateTint = Color::white;
    float _fadeAlpha = 1.0F;
    int _depth = -1;
};

} // namespace Engine
