/*
 * Checks which SDL events count as a person taking over from the bot: fresh presses do, while key
 * repeats, releases, mouse movement and window events do not.
 */
#include "bot/Takeover.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

namespace {

TEST(Takeover, APersonsPressEndsTheDemonstrationAndMovingOrLettingGoDoesNot)
{
    struct Case {
        const char* what;
        Uint32 type;
        Uint8 repeat;
        bool takesOver;
    };
    for (const Case& c : {Case{"a key", SDL_KEYDOWN, 0, true}, Case{"a held key's repeat", SDL_KEYDOWN, 1, false},
             Case{"a key let go", SDL_KEYUP, 0, false}, Case{"a click", SDL_MOUSEBUTTONDOWN, 0, true},
             Case{"a button let go", SDL_MOUSEBUTTONUP, 0, false}, Case{"the mouse moving", SDL_MOUSEMOTION, 0, false},
             Case{"a finger", SDL_FINGERDOWN, 0, true}, Case{"a controller button", SDL_CONTROLLERBUTTONDOWN, 0, true},
             Case{"the window's focus", SDL_WINDOWEVENT, 0, false}}) {
        SDL_Event event{};
        event.type = c.type;
        // SDL_Event is a union, so the repeat flag is written only for key events, where those
        // bytes have that meaning.
        if (c.type == SDL_KEYDOWN || c.type == SDL_KEYUP) {
            event.key.repeat = c.repeat;
        }
        EXPECT_EQ(Bot::TakesOver(event), c.takesOver) << c.what;
    }
}

} // namespace
