#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <any>
#include <string_view>
#include <vector>

namespace Corvane::PopupController {

// What an open request carries; the base ignores it, a derived popup reads what it expects
// (std::any_cast) and treats anything else as absent.
using PopupArgs = std::vector<std::any>;

// The base of every popup: a component under the scene's PopupParentBehaviour, opened and closed by class
// through the PopupManager. A popup's state is its object's activity plus IsClosing: hidden (inactive),
// open (active, last sibling, interactable, animator state "PopupOpen"), closing (still active and
// visible, not interactable, "PopupClose"), and hidden again once its animator reaches the state "Close".
// Without an animator it opens and closes its interactivity only and never hides by itself.
//
// Derived popups extend OnOpenPopup and OnClosePopup and call the base. Popups that live in templates
// must stay copy-constructible.
class PopupBehaviour : public Engine::Behaviour {
public:
    static constexpr std::string_view OpenState = "PopupOpen";
    static constexpr std::string_view CloseState = "PopupClose";
    // The state the close animation leads into; reaching it hides the popup.
    static constexpr std::string_view ClosedState = "Close";

    ~PopupBehaviour() override = default;

    // Binds the close buttons.
    void Awake() override;
    // Opens a hidden or closing popup on top of the others; an open one stays where it is.
    virtual void OnOpenPopup(const PopupArgs& args);
    // Starts the close of an open popup; a hidden or closing one is left alone.
    virtual void OnClosePopup();
    void Update() override;

    // Makes the button run this popup's OnClosePopup, and nothing else bound at run time.
    virtual void HandleCloseButton(Engine::Button* button);
    virtual void HandleInteractivity(bool value);
    virtual void PlayAnim(std::string_view name);

    [[nodiscard]] bool IsClosing() const noexcept { return _isClosing; }
    [[nodiscard]] bool IsPlayingAnim(std::string_view name) const;
    [[nodiscard]] bool IsPlayingClose() const { return IsPlayingAnim(CloseState); }
    void SetActiveAsLastSibling();
    // Opens the popup with no arguments, for tools and debugging.
    void EditorForceShowPopupWithoutArgs();

    // Found among the popup's children on first use when the set-up leaves it empty.
    Engine::Ref<Engine::Animator> MainAnimator;
    std::vector<Engine::Ref<Engine::Button>> CloseButtons;

protected:
    PopupBehaviour() = default;
    PopupBehaviour(const PopupBehaviour&) = default;

private:
    void UpdateAnimator();

    Engine::Ref<Engine::CanvasGroup> _panelGroup;
    bool _isClosing = false;
};

} // namespace Corvane::PopupController
