#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"

namespace Game::Behaviour {

// The ad manager's scene component: starts the manager before its first frame and tells it when the
// application is paused or resumed.
class AdManagerBehaviour final : public Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    AdManagerBehaviour() = default;
    AdManagerBehaviour(const AdManagerBehaviour&) = default;

    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;
};

} // namespace Game::Behaviour
