#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"

namespace Screens {

// M switches the music on and off, as the settings screen's switch does. It lives beside the managers
// rather than on the music component, which is inactive while the music is off and so could not hear
// the key that switches it back on. M typed into a text field is a letter, not the switch.
class MusicKeySwitch final : public Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    MusicKeySwitch() = default;
    MusicKeySwitch(const MusicKeySwitch&) = default;

    void Update() override;
};

} // namespace Screens
