#pragma once

namespace Game::Presentation {
class PresentationContext;
}

namespace Screens {

// The player's music and sound switches, heard at once: each change sets the player's flag and the
// music or sound manager together, whether it comes from the settings screen or from the M key. The
// flags reach the player file with its next save.
class AudioSwitches final {
public:
    AudioSwitches() = delete;

    // The loaded player's flags, on the managers.
    static void ApplyStored(Game::Presentation::PresentationContext& context);
    static void SetMusic(Game::Presentation::PresentationContext& context, bool on);
    static void SetSound(Game::Presentation::PresentationContext& context, bool on);
    // Nothing before the player is loaded: the stored flags are applied then and would undo it.
    static void ToggleMusic(Game::Presentation::PresentationContext& context);
};

} // namespace Screens
