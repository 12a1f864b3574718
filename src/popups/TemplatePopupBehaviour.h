#pragma once

#include "popups/PopupBehaviour.h"

namespace Corvane::PopupController {

// A popup with nothing of its own: a panel that only opens and closes.
class TemplatePopupBehaviour final : public PopupBehaviour {
public:
    TemplatePopupBehaviour() = default;
    TemplatePopupBehaviour(const TemplatePopupBehaviour&) = default;
};

} // namespace Corvane::PopupController
