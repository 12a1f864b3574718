#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Corvane::PopupController {
class PopupBehaviour;
}
namespace Engine {
class World;
}

// The templates of the shop, the two purchase popups and the settings screen.
namespace Scenes::ShopTemplates {

[[nodiscard]] std::vector<Engine::Ref<Corvane::PopupController::PopupBehaviour>> CreatePopupTemplates(
    Engine::World& world);

} // namespace Scenes::ShopTemplates
