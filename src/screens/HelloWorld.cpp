/*
 * Opens the main screen and initialises it when the component starts.
 */
#include "screens/HelloWorld.h"

#include "screens/MainScreen.h"

#include "popups/PopupManager.h"

namespace Game::Presentation::HelloWorld {

void HelloWorld::Start() { Context().PopupManager().Open<MainScreen>({}).Init(); }

} // namespace Game::Presentation::HelloWorld
