/*
 * Converts both end colours to hue, saturation and value once, then lets a coroutine blend them
 * frame by frame. The elapsed time is a member, so only one transition may run at a time.
 */
#include "ui_toolkit/ColorInterpolationBehaviour.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Utils {

void ColorInterpolationBehaviour::OnEnable()
{
    if (StartOnEnable) {
        StartTransition();
    }
}

void ColorInterpolationBehaviour::StartTransition()
{
    // A transition still running would advance the same elapsed time and write to the same
    // graphic.
    StopAllCoroutines();
    if (!GraphicToColorize) {
        return;
    }
    Engine::Color::RGBToHSV(ColorFrom, _colorFromHsv.x, _colorFromHsv.y, _colorFromHsv.z);
    Engine::Color::RGBToHSV(ColorTo, _colorToHsv.x, _colorToHsv.y, _colorToHsv.z);
    _elapsedTime = 0.0F;
    StartCoroutine(Transition());
}

Engine::Routine ColorInterpolationBehaviour::Transition()
{
    while (_elapsedTime < TransitionTime && std::abs(TransitionTime) > 0.00001F) {
        _elapsedTime += GetWorld().GetTime().DeltaTime();
        // The clamp makes the last step land on ColorTo: with 0.25 seconds and frames of 0.1, t is
        // 0.4, 0.8 and then 1 instead of 1.2.
        const float t = Engine::Mathf::Clamp01(_elapsedTime / TransitionTime);
        // Hue as a plain number: from red (0) to blue (2/3) the long way through green.
        const Engine::Vector3 hsv = Engine::Vector3::Lerp(_colorFromHsv, _colorToHsv, t);
        if (Engine::Graphic* graphic = GraphicToColorize.Get()) {
            graphic->SetColor(Engine::Color::HSVToRGB(hsv.x, hsv.y, hsv.z));
        }
        co_await Engine::NextFrame{};
    }
}

} // namespace Utils
