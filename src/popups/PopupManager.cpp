#include "popups/PopupManager.h"

#include "popups/PopupManagerProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::PopupController {

namespace {

bool IsShown(const PopupBehaviour& popup) { return popup.IsActiveAndEnabled(); }

} // namespace

PopupManager::PopupManager() { PopupManagerProvider::RegisterPopupManager(*this); }

PopupManager::~PopupManager() { PopupManagerProvider::Forget(*this); }

void PopupManager::RegisterBehaviour(PopupParentBehaviour& behaviour) { _popupParentBehaviour = behaviour; }

void PopupManager::AssertActiveBehaviourExists() const
{
    if (!_popupParentBehaviour) {
        throw std::runtime_error("There is no active PopupParentBehaviour in the scene");
    }
}

PopupParentBehaviour& PopupManager::Parent() const
{
    AssertActiveBehaviourExists();
    return *_popupParentBehaviour;
}

PopupBehaviour& PopupManager::Get(const std::type_info& type) { return Parent().GetPopupOfType(&type); }

PopupBehaviour& PopupManager::Get(std::string_view typeName)
{
    PopupParentBehaviour& parent = Parent();
    return parent.GetPopupOfType(parent.FindPopupClass(typeName));
}

PopupBehaviour& PopupManager::Open(const std::type_info& type, const PopupArgs& args)
{
    PopupBehaviour& popup = Get(type);
    popup.OnOpenPopup(args);
    return popup;
}

PopupBehaviour& PopupManager::Open(std::string_view typeName, const PopupArgs& args)
{
    PopupBehaviour& popup = Get(typeName);
    popup.OnOpenPopup(args);
    return popup;
}

PopupBehaviour& PopupManager::Close(const std::type_info& type)
{
    PopupBehaviour& popup = Get(type);
    popup.OnClosePopup();
    return popup;
}

std::vector<PopupBehaviour*> PopupManager::GetVisibleInstances()
{
    std::vector<PopupBehaviour*> visible;
    for (const Engine::Ref<PopupBehaviour>& popup : Parent().PopupControllers) {
        if (PopupBehaviour* instance = popup.Get(); instance != nullptr && IsShown(*instance)) {
            visible.push_back(instance);
        }
    }
    return visible;
}

bool PopupManager::IsAnyVisibleInstance() { return !GetVisibleInstances().empty(); }

PopupBehaviour* PopupManager::GetActualInstance()
{
    PopupBehaviour* topmost = nullptr;
    for (PopupBehaviour* popup : GetVisibleInstances()) {
        if (topmost == nullptr || popup->GetTransform().GetSiblingIndex() > topmost->GetTransform().GetSiblingIndex()) {
            topmost = popup;
        }
    }
    return topmost;
}

void PopupManager::CloseUntil(const std::type_info& type)
{
    std::vector<PopupBehaviour*> visible = GetVisibleInstances();
    std::stable_sort(visible.begin(), visible.end(), [](const PopupBehaviour* a, const PopupBehaviour* b) {
        return a->GetTransform().GetSiblingIndex() > b->GetTransform().GetSiblingIndex();
    });
    // Held by handle: a popup's close may destroy others (a screen tearing down its own children).
    std::vector<Engine::Ref<PopupBehaviour>> topDown(visible.begin(), visible.end());
    for (const Engine::Ref<PopupBehaviour>& popup : topDown) {
        PopupBehaviour* instance = popup.Get();
        if (instance == nullptr) {
            continue;
        }
        if (typeid(*instance) == type) {
            return;
        }
        instance->OnClosePopup();
    }
}

void PopupManager::CloseAll()
{
    const std::vector<PopupBehaviour*> visible = GetVisibleInstances();
    const std::vector<Engine::Ref<PopupBehaviour>> popups(visible.begin(), visible.end());
    for (const Engine::Ref<PopupBehaviour>& popup : popups) {
        if (PopupBehaviour* instance = popup.Get()) {
            instance->OnClosePopup();
        }
    }
}

bool PopupManager::CloseActual()
{
    PopupBehaviour* topmost = GetActualInstance();
    if (topmost == nullptr) {
        return false;
    }
    topmost->OnClosePopup();
    return true;
}

bool PopupManager::IsVisible(const std::type_info& type) { return IsShown(Get(type)); }

} // namespace Corvane::PopupController
