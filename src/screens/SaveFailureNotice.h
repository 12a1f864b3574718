#pragma once

#include <string_view>

namespace Game::Presentation {
class PresentationContext;
}

namespace Screens {

// Tells the player on the floating notification, once for a run of failed saves, that their progress
// could not be saved: the game goes on, and without a word they would find it gone at the next start.
class SaveFailureNotice final {
public:
    static constexpr std::string_view Text = "Your progress could not be saved.\nIt is kept while the game runs.";
    static constexpr float Duration = 5.0F;

    SaveFailureNotice() = delete;

    // Shows the notice whenever the player model reports a failed save.
    static void Connect(Game::Presentation::PresentationContext& context);
};

} // namespace Screens
