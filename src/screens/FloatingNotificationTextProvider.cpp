/*
 * Keeps a handle to one notification text and passes messages on to it.
 */
#include "screens/FloatingNotificationTextProvider.h"

#include "screens/FloatingNotificationTextBehaviour.h"

#include "logging/Log.h"

void FloatingNotificationTextProvider::RegisterBehaviour(FloatingNotificationTextBehaviour& behaviour)
{
    // A later registration replaces the earlier one, so only the newest text receives messages.
    active = behaviour;
}

FloatingNotificationTextBehaviour* FloatingNotificationTextProvider::Active() noexcept { return active.Get(); }

void FloatingNotificationTextProvider::ShowText(const std::string& text, float duration)
{
    // Looked up at each call, as the text may have gone since.
    if (FloatingNotificationTextBehaviour* behaviour = active.Get()) {
        behaviour->ShowText(text, duration);
        return;
    }
    Corvane::Libraries::Logging::Log::Error("There is no FloatingNotificationText assigned");
}
