/*
 * Copies the player's music and sound flags to the audio managers, and writes each later change to
 * both the player and the manager so the two agree.
 */
#include "screens/AudioSwitches.h"

#include "app/presentation/PresentationContext.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "player/PlayerModel.h"

namespace Screens {

void AudioSwitches::ApplyStored(Game::Presentation::PresentationContext& context)
{
    const auto& player = context.PlayerModel().GetPlayer();
    context.MusicManager().SetEnabled(player.Music());
    context.SoundManager().SetEnabled(player.Sound());
}

void AudioSwitches::SetMusic(Game::Presentation::PresentationContext& context, bool on)
{
    context.PlayerModel().GetPlayer().Music(on);
    context.MusicManager().SetEnabled(on);
}

void AudioSwitches::SetSound(Game::Presentation::PresentationContext& context, bool on)
{
    context.PlayerModel().GetPlayer().Sound(on);
    context.SoundManager().SetEnabled(on);
}

void AudioSwitches::ToggleMusic(Game::Presentation::PresentationContext& context)
{
    auto& model = context.PlayerModel();
    if (model.Initialized()) {
        // Flips the player's stored flag, not the manager's state, and goes through SetMusic so
        // that both change.
        SetMusic(context, !model.GetPlayer().Music());
    }
}

} // namespace Screens
