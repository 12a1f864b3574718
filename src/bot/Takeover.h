#pragma once

union SDL_Event;

namespace Bot {

// Whether a window event is a person taking the game over from the bot: a key pressed (not the
// keyboard's repeat of one held), a mouse button, a finger or a controller button going down. Moving
// the mouse over the window, or letting go of something, is not.
[[nodiscard]] bool TakesOver(const SDL_Event& event) noexcept;

} // namespace Bot
