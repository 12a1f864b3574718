#include "popups/PopupManagerProvider.h"

#include "popups/PopupManager.h"
#include "popups/PopupParentBehaviour.h"

#include "engine/core/Ref.h"

#include <memory>

namespace Corvane::PopupController {

namespace {

PopupManager* _activeManager = nullptr;
Engine::Ref<PopupParentBehaviour> _activeBehaviour;
// The manager made for a parent that registered before any manager existed.
std::unique_ptr<PopupManager> _ownManager;

} // namespace

PopupManager* PopupManagerProvider::ActiveManager() noexcept { return _activeManager; }

PopupParentBehaviour* PopupManagerProvider::ActiveBehaviour() noexcept { return _activeBehaviour.Get(); }

void PopupManagerProvider::RegisterPopupManager(PopupManager& manager)
{
    _activeManager = &manager;
    if (PopupParentBehaviour* behaviour = _activeBehaviour.Get()) {
        manager.RegisterBehaviour(*behaviour);
    }
    // The stand-in made for an early parent has done its work once a real manager arrives.
    if (_ownManager && _ownManager.get() != &manager) {
        _ownManager.reset();
    }
}

void PopupManagerProvider::RegisterBehaviour(PopupParentBehaviour& behaviour)
{
    _activeBehaviour = behaviour;
    if (_activeManager != nullptr) {
        _activeManager->RegisterBehaviour(behaviour);
        return;
    }
    // The new manager registers itself, and so links to the behaviour just set.
    _ownManager = std::make_unique<PopupManager>();
}

void PopupManagerProvider::Forget(const PopupManager& manager) noexcept
{
    if (_activeManager == &manager) {
        _activeManager = nullptr;
    }
}

} // namespace Corvane::PopupController
