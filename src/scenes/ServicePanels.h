#pragma once

#include "engine/services/ServiceOverlay.h"

namespace Engine {
class ResourceStore;
}

namespace Scenes {

// The game's look for the panels of the service stand-ins (the advertisement, the store's confirmation):
// the generated interface sprites of the main atlas. Without the atlas the panels keep their flat colours.
[[nodiscard]] Engine::ServicePanelStyle ServicePanelLook(Engine::ResourceStore& resources);

} // namespace Scenes
