#include "screens/SaveFailureNotice.h"

#include "screens/FloatingNotificationTextBehaviour.h"
#include "screens/FloatingNotificationTextProvider.h"

#include "app/presentation/PresentationContext.h"
#include "player/PlayerDataSaveFailed.h"

#include <string>

namespace Screens {

void SaveFailureNotice::Connect(Game::Presentation::PresentationContext& context)
{
    // The context owns the aggregator, so the registration needs no connection to end it.
    context.GetEventAggregator().Register<Game::Model::Player::PlayerDataSaveFailed>(
        [](Game::Model::Player::PlayerDataSaveFailed /*evt*/) {
            FloatingNotificationTextProvider::ShowText(std::string(Text), Duration);
        });
}

} // namespace Screens
