#pragma once

#include "popups/PopupBehaviour.h"
#include "popups/PopupParentBehaviour.h"

#include "engine/core/Ref.h"

#include <concepts>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Corvane::PopupController {

// Opens and closes the scene's popups by class. The popups live under the PopupParentBehaviour that
// registered last (through PopupManagerProvider); a popup class is found by its exact class, and one
// that is not in the scene yet is made from its template on first use, hidden until opened.
//
// Layering: opening puts a popup last among its siblings, so the topmost visible popup is the one with
// the greatest sibling index. Visible means active and enabled; a closing popup stays visible until its
// close animation reaches "Close".
//
// Every operation that reaches the parent fails with "There is no active PopupParentBehaviour in the
// scene" while none is registered or after it was destroyed. References returned are for the length of
// the caller's use in this frame; keep an Engine::Ref to hold on to a popup longer.
//
//     auto& screen = popups.Open<MainScreen>();          // shows it on top (or leaves it where it is)
//     popups.Open("Game.Behaviour.UI.ShopScreen", args);  // by full class name, "." or "::"
//     popups.CloseUntil<MainScreen>();                    // closes what lies above the main screen
class PopupManager final {
public:
    // Becomes the provider's active manager, linked to the registered parent if there is one.
    PopupManager();
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    void RegisterBehaviour(PopupParentBehaviour& behaviour);
    // The parent worked on; null while none is registered or once it is destroyed.
    [[nodiscard]] PopupParentBehaviour* GetPopupParentBehaviour() const noexcept { return _popupParentBehaviour.Get(); }

    template <typename T>
    requires std::derived_from<T, PopupBehaviour> T& Get() { return static_cast<T&>(Get(typeid(T))); }
    PopupBehaviour& Get(const std::type_info& type);
    PopupBehaviour& Get(std::string_view typeName);

    template <typename T>
    requires std::derived_from<T, PopupBehaviour> T& Open(const PopupArgs& args = {})
    {
        return static_cast<T&>(Open(typeid(T), args));
    }
    PopupBehaviour& Open(const std::type_info& type, const PopupArgs& args = {});
    PopupBehaviour& Open(std::string_view typeName, const PopupArgs& args = {});

    template <typename T>
    requires std::derived_from<T, PopupBehaviour> T& Close() { return static_cast<T&>(Close(typeid(T))); }
    PopupBehaviour& Close(const std::type_info& type);

    // Closes the visible popups from the top down until one of exactly this class; all of them when none
    // is of it.
    template <typename T>
    requires std::derived_from<T, PopupBehaviour>
    void CloseUntil() { CloseUntil(typeid(T)); }
    void CloseUntil(const std::type_info& type);
    // Starts the close of every visible popup.
    void CloseAll();
    // Closes the topmost visible popup; false when none is visible.
    bool CloseActual();

    // The topmost visible popup, or null.
    [[nodiscard]] PopupBehaviour* GetActualInstance();
    // The visible popups in the parent's list order.
    [[nodiscard]] std::vector<PopupBehaviour*> GetVisibleInstances();
    [[nodiscard]] bool IsAnyVisibleInstance();
    // May make the popup from its template, which leaves it hidden.
    template <typename T>
    requires std::derived_from<T, PopupBehaviour>
    [[nodiscard]] bool IsVisible() { return IsVisible(typeid(T)); }
    [[nodiscard]] bool IsVisible(const std::type_info& type);

    void AssertActiveBehaviourExists() const;

private:
    [[nodiscard]] PopupParentBehaviour& Parent() const;

    Engine::Ref<PopupParentBehaviour> _popupParentBehaviour;
};

} // namespace Corvane::PopupController
