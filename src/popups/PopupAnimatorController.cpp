/*
 * Builds the animator controller for a popup from three states, each with one clip that drives
 * alpha and scale together. Opening ends at the values closing starts from, and closing ends at
 * the values the closed state holds, so the look does not jump between them.
 */
#include "popups/PopupAnimatorController.h"

#include "popups/PopupBehaviour.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"

#include <string>

namespace Corvane::PopupController {

namespace {

constexpr float HiddenScale = 0.92F;

// With the default 0.2 seconds, the opening clip eases alpha from 0 to 1 and scale from 0.92 to 1.
std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, float seconds, float alphaFrom, float alphaTo,
    float scaleFrom, float scaleTo)
{
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    // The last values must stay once the clip has run out, or an open popup would not remain fully
    // visible.
    clip->SetWrapMode(Engine::WrapMode::ClampForever);
    clip->SetCurve("", Engine::AnimatedProperty::CanvasGroupAlpha,
        Engine::AnimationCurve::EaseInOut(0.0F, alphaFrom, seconds, alphaTo));
    for (const auto axis : {Engine::AnimatedProperty::LocalScaleX, Engine::AnimatedProperty::LocalScaleY}) {
        clip->SetCurve("", axis, Engine::AnimationCurve::EaseInOut(0.0F, scaleFrom, seconds, scaleTo));
    }
    return clip;
}

} // namespace

std::shared_ptr<Engine::AnimatorController> MakePopupAnimatorController(float openSeconds, float closeSeconds)
{
    auto controller = std::make_shared<Engine::AnimatorController>("Popup");
    // The first state is where a freshly activated animator starts; an open popup is the harmless one.
    controller->AddState(std::string(PopupBehaviour::OpenState),
        Clip("PopupOpenAnimation", openSeconds, 0.0F, 1.0F, HiddenScale, 1.0F));
    controller->AddState(std::string(PopupBehaviour::CloseState),
        Clip("PopupCloseAnimation", closeSeconds, 1.0F, 0.0F, 1.0F, HiddenScale));
    // Start and end values are equal, so this clip only keeps the popup invisible.
    controller->AddState(std::string(PopupBehaviour::ClosedState),
        Clip("PopupClosedAnimation", closeSeconds, 0.0F, 0.0F, HiddenScale, HiddenScale));
    // This is the only transition: closing moves on by itself, while opening and closing must be
    // started from outside.
    controller->AddTransition(PopupBehaviour::CloseState, PopupBehaviour::ClosedState, {}, true, 1.0F);
    return controller;
}

} // namespace Corvane::PopupController
