#pragma once

namespace Corvane::PopupController {

class PopupManager;
class PopupParentBehaviour;

// Links the popup manager and the scene's popup parent, whichever comes first. The presentation context
// makes the game's manager at start, and the parent registers when its scene is built; a parent that
// comes first gets a manager of the provider's own, which the context's manager later replaces.
//
// The provider holds neither the context's manager nor the parent: a manager leaves the provider when
// it is destroyed, and the parent is held by handle, so it reads as absent once destroyed.
class PopupManagerProvider final {
public:
    PopupManagerProvider() = delete;

    [[nodiscard]] static PopupManager* ActiveManager() noexcept;
    [[nodiscard]] static PopupParentBehaviour* ActiveBehaviour() noexcept;

    static void RegisterPopupManager(PopupManager& manager);
    static void RegisterBehaviour(PopupParentBehaviour& behaviour);
    // Called by a manager that goes away.
    static void Forget(const PopupManager& manager) noexcept;
};

} // namespace Corvane::PopupController
