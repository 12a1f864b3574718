#pragma once

#include "engine/anim/AnimatorController.h"

#include <memory>

namespace Corvane::PopupController {

// The animator controller a popup needs, for popups that want the usual look: "PopupOpen" fades the
// popup's canvas group in and grows it to full size, "PopupClose" fades and shrinks it and then leads
// into "Close", which hides the popup. Put an animator with it on the popup's own object, so the clips
// drive the canvas group the popup switches interactivity on.
[[nodiscard]] std::shared_ptr<Engine::AnimatorController> MakePopupAnimatorController(float openSeconds = 0.2F,
    float closeSeconds = 0.15F);

} // namespace Corvane::PopupController
