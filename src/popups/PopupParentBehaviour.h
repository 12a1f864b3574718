#pragma once

#include "popups/PopupBehaviour.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <concepts>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Corvane::PopupController {

// The parent of the scene's popups. It finds the popups placed under it when it is created, registers
// with the PopupManagerProvider, and makes a popup of a class not placed in the scene from its template
// on first use. Layering is child order: the last child draws on top.
class PopupParentBehaviour final : public Engine::Behaviour {
public:
    PopupParentBehaviour() = default;
    PopupParentBehaviour(const PopupParentBehaviour&) = default;

    void Awake() override;

    // The instance of exactly this class (a derived class does not count), made from its template and
    // left hidden when there is none yet. Fails for a class with neither an instance nor a template;
    // no class at all (a name that named none) fails the same way.
    template <typename T>
    requires std::derived_from<T, PopupBehaviour> T& GetPopupOfType()
    {
        return static_cast<T&>(GetPopupOfType(&typeid(T)));
    }
    PopupBehaviour& GetPopupOfType(const std::type_info* type);

    // The popup class of an instance or a template whose full name (namespaces and class, separated by
    // "::" or ".") is `typeName`; null when none is.
    [[nodiscard]] const std::type_info* FindPopupClass(std::string_view typeName) const;

    PopupBehaviour& InstantiateFromTemplate(const PopupBehaviour& popupTemplate);
    void UpdateInstanceLayout(const PopupBehaviour& popupTemplate, PopupBehaviour& instance) const;

    // Templates of the popups not placed in the scene, from the scene set-up; they are never woken.
    void SetPopupTemplates(std::vector<Engine::Ref<PopupBehaviour>> templates)
    {
        _popupTemplates = std::move(templates);
    }
    [[nodiscard]] const std::vector<Engine::Ref<PopupBehaviour>>& PopupTemplates() const noexcept
    {
        return _popupTemplates;
    }

    // The popups under this parent: those found at creation in hierarchy order, then those made from
    // templates in the order they were made.
    std::vector<Engine::Ref<PopupBehaviour>> PopupControllers;

private:
    std::vector<Engine::Ref<PopupBehaviour>> _popupTemplates;
};

} // namespace Corvane::PopupController
