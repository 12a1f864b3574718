#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"

namespace Game::Presentation::HelloWorld {

// The smallest way into the game: opens the main screen before its first frame. A scene without the
// game manager's component can hold it instead.
class HelloWorld final : public Corvane::Common::CorvaneBehavior<PresentationContext> {
public:
    HelloWorld() = default;
    HelloWorld(const HelloWorld&) = default;

    void Start() override;
};

} // namespace Game::Presentation::HelloWorld
