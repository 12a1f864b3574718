#include "popups/PopupParentBehaviour.h"

#include "popups/PopupManagerProvider.h"

#include "app/TypeName.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>
#include <string>

namespace Corvane::PopupController {

namespace {

// The class name with "." written as "::", so names in either notation compare equal.
std::string CanonicalClassName(std::string_view name)
{
    std::string canonical;
    canonical.reserve(name.size() + 8);
    for (const char c : name) {
        if (c == '.') {
            canonical += "::";
        } else {
            canonical += c;
        }
    }
    return canonical;
}

bool IsExactly(const PopupBehaviour& popup, const std::type_info* type)
{
    return type != nullptr && typeid(popup) == *type;
}

} // namespace

void PopupParentBehaviour::Awake()
{
    PopupControllers.clear();
    for (PopupBehaviour* popup : GetGameObject().GetComponentsInChildren<PopupBehaviour>(true)) {
        PopupControllers.emplace_back(popup);
    }
    PopupManagerProvider::RegisterBehaviour(*this);
    if (PopupControllers.empty() && _popupTemplates.empty()) {
        Engine::Debug::LogError("The PopupParentController object does not have pupup controller childs\n"
                                "                nor prefabs assigned in the inspector");
    }
}

PopupBehaviour& PopupParentBehaviour::GetPopupOfType(const std::type_info* type)
{
    for (const Engine::Ref<PopupBehaviour>& popup : PopupControllers) {
        if (PopupBehaviour* instance = popup.Get(); instance != nullptr && IsExactly(*instance, type)) {
            return *instance;
        }
    }
    for (const Engine::Ref<PopupBehaviour>& popupTemplate : _popupTemplates) {
        if (const PopupBehaviour* found = popupTemplate.Get(); found != nullptr && IsExactly(*found, type)) {
            return InstantiateFromTemplate(*found);
        }
    }
    const std::string name = type != nullptr ? Common::FullTypeName(*type) : std::string();
    throw std::invalid_argument("No Popup class of " + name + " has ever been added to the scene or prefabs");
}

const std::type_info* PopupParentBehaviour::FindPopupClass(std::string_view typeName) const
{
    const std::string wanted = CanonicalClassName(typeName);
    for (const auto* list : {&PopupControllers, &_popupTemplates}) {
        for (const Engine::Ref<PopupBehaviour>& popup : *list) {
            if (const PopupBehaviour* found = popup.Get();
                found != nullptr && Common::FullTypeName(typeid(*found)) == wanted) {
                return &typeid(*found);
            }
        }
    }
    return nullptr;
}

PopupBehaviour& PopupParentBehaviour::InstantiateFromTemplate(const PopupBehaviour& popupTemplate)
{
    PopupBehaviour& instance = GetWorld().Instantiate(popupTemplate, &GetTransform(), false);
    PopupControllers.emplace_back(instance);
    UpdateInstanceLayout(popupTemplate, instance);
    instance.GetGameObject().SetActive(false);
    return instance;
}

void PopupParentBehaviour::UpdateInstanceLayout(const PopupBehaviour& popupTemplate, PopupBehaviour& instance) const
{
    const auto* templateRect = dynamic_cast<const Engine::RectTransform*>(&popupTemplate.GetTransform());
    auto* instanceRect = dynamic_cast<Engine::RectTransform*>(&instance.GetTransform());
    if (templateRect == nullptr || instanceRect == nullptr) {
        Engine::Debug::LogError("The popup template has no RectTransform: " + popupTemplate.GetGameObject().Name());
        return;
    }
    instance.GetGameObject().SetName(popupTemplate.GetGameObject().Name());
    instanceRect->SetAnchoredPosition3D(templateRect->AnchoredPosition3D());
    instanceRect->SetSizeDelta(templateRect->SizeDelta());
    instanceRect->SetLocalScale(templateRect->LocalScale());
}

} // namespace Corvane::PopupController
