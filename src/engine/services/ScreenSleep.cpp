/*
 * Switches SDL's screen saver off and on; SDL itself holds the state, so none is kept here.
 */
#include "engine/services/ScreenSleep.h"

#include <SDL.h>

namespace Engine {

void ScreenSleep::NeverSleep() noexcept { SDL_DisableScreenSaver(); }

void ScreenSleep::SystemSetting() noexcept { SDL_EnableScreenSaver(); }

bool ScreenSleep::IsNeverSleep() noexcept { return SDL_IsScreenSaverEnabled() == SDL_FALSE; }

} // namespace Engine
