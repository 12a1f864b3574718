#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"

namespace Corvane::Common {

// Placed in "GameRestarter": destroys the running application component, whose destruction disposes
// the application, then loads "AppScene", which builds a fresh one.
class RestartGameBehaviour final : public CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    void Awake() override;
    void Start() override;
};

} // namespace Corvane::Common
