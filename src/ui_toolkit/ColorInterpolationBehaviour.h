#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

namespace Utils {

// Moves a graphic's colour from one colour to another through hue, saturation and value, so red goes
// to blue by way of yellow, green and cyan rather than through grey. The result is always opaque.
class ColorInterpolationBehaviour final : public Engine::Behaviour {
public:
    ColorInterpolationBehaviour() = default;
    ColorInterpolationBehaviour(const ColorInterpolationBehaviour&) = default;

    Engine::Ref<Engine::Graphic> GraphicToColorize;
    Engine::Color ColorFrom = Engine::Color::white;
    Engine::Color ColorTo = Engine::Color::white;
    float TransitionTime = 0.25F;
    bool StartOnEnable = true;

    void StartTransition();

    void OnEnable() override;

private:
    Engine::Routine Transition();

    Engine::Vector3 _colorFromHsv;
    Engine::Vector3 _colorToHsv;
    float _elapsedTime = 0.0F;
};

} // namespace Utils
