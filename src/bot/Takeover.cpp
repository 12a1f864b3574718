/*
 * Judges each event by its type alone, except that a key press must also have repeat zero.
 */
#include "bot/Takeover.h"

#include <SDL_events.h>

namespace Bot {

bool TakesOver(const SDL_Event& event) noexcept
{
    switch (event.type) {
    case SDL_KEYDOWN: return event.key.repeat == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_CONTROLLERBUTTONDOWN: return true;
    default: return false;
    }
}

} // namespace Bot
