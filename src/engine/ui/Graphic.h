#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something the canvas draws and the pointer can hit. The plain graphic fills its rectangle with its
// colour; a transparent one is an invisible hit area.
//
// Two more factors change how it looks without touching the colour the set-up gave it: the tint a
// control's state puts on its target graphic, and a fade alpha (a toggle's mark fades in and out).
class Graphic : public Behaviour {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    ~Graphic() override = default;

    [[nodiscard]] const Color& GetColor() const noexcept { return _color; }
    void SetColor(const Color& color) noexcept { _color = color; }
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
    // the canvas groups' alpha.
    virtual void PopulateMesh(UiMesh& mesh);
    // A further test of a point that lies inside the rectangle (screen pixels); true by default.
    [[nodiscard]] virtual bool Raycast(const Vector2& screenPoint) const;

    // Its place in the last drawing order, -1 when it was not drawn.
    [[nodiscard]] int Depth() const noexcept { return _depth; }
    void SetDepth(int depth) noexcept { _depth = depth; }

private:
    Color _color = Color::white;
    bool _raycastTarget = true;
    Color _stateTint = Color::white;
    float _fadeAlpha = 1.0F;
    int _depth = -1;
};

} // namespace Engine
