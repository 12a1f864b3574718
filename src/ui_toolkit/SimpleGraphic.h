#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMesh.h"

namespace Utils {

// An invisible rectangle that catches the pointer: a hit area larger than what is drawn, or a blocker
// behind a popup. It draws nothing.
class SimpleGraphic final : public Engine::Graphic {
public:
    SimpleGraphic()
    {
        SetColor(Engine::Color::clear);
        SetRaycastTarget(true);
    }
    SimpleGraphic(const SimpleGraphic&) = default;

    void PopulateMesh(Engine::UiMesh& mesh) override { mesh.Clear(); }
};

} // namespace Utils
