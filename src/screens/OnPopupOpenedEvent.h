#pragma once

#include "app/IEvent.h"
#include "engine/core/Ref.h"
#include "popups/PopupBehaviour.h"

namespace Game::Behaviour::UI {

// Published on the presentation context's aggregator whenever a game screen opens.
struct OnPopupOpenedEvent : Corvane::Common::IEvent {
    Engine::Ref<Corvane::PopupController::PopupBehaviour> Popup;
};

} // namespace Game::Behaviour::UI
