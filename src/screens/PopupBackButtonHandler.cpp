/*
 * Polls the cancel button on every update and passes a press to HandleBack, which forwards it to
 * the popup manager's current instance.
 */
#include "screens/PopupBackButtonHandler.h"

#include "screens/GamePopupBehaviour.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "popups/PopupManager.h"

bool PopupBackButtonHandler::HandleBack()
{
    using Screen = Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext>;
    auto& popups = Context().PopupManager();
    if (popups.GetPopupParentBehaviour() == nullptr) {
        return false;
    }
    auto* screen = dynamic_cast<Screen*>(popups.GetActualInstance());
    // The cast yields null for a missing instance and for a popup of another kind alike.
    if (screen == nullptr || screen->IsClosing()) {
        return false;
    }
    screen->OnBackButtonPressed();
    return true;
}

void PopupBackButtonHandler::Update()
{
    const Engine::Input* input = GetWorld().FindService<Engine::Input>();
    if (input != nullptr && input->GetButtonDown(CancelButton)) {
        HandleBack();
    }
}
