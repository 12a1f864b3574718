#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"

#include <string_view>

// Hands Esc, a phone's Back and a controller's Back to the topmost open game screen, whose
// OnBackButtonPressed decides what going back means there. Nothing happens without an open screen.
class PopupBackButtonHandler final : public Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    static constexpr std::string_view CancelButton = "Cancel";

    PopupBackButtonHandler() = default;
    PopupBackButtonHandler(const PopupBackButtonHandler&) = default;

    // The topmost open screen goes back; false when there is none (or it is already closing).
    bool HandleBack();

    void Update() override;
};
