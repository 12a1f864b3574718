#include "popups/PopupBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Corvane::PopupController {

void PopupBehaviour::Awake()
{
    for (const Engine::Ref<Engine::Button>& button : CloseButtons) {
        HandleCloseButton(button.Get());
    }
}

void PopupBehaviour::OnOpenPopup(const PopupArgs& /*args*/)
{
    if (IsActiveAndEnabled() && !_isClosing) {
        return;
    }
    _isClosing = false;
    SetActiveAsLastSibling();
    HandleInteractivity(true);
    PlayAnim(OpenState);
}

void PopupBehaviour::OnClosePopup()
{
    if (!IsActiveAndEnabled() || _isClosing) {
        return;
    }
    _isClosing = true;
    HandleInteractivity(false);
    PlayAnim(CloseState);
}

void PopupBehaviour::Update()
{
    if (IsPlayingAnim(ClosedState)) {
        GetGameObject().SetActive(false);
    }
}

void PopupBehaviour::HandleCloseButton(Engine::Button* button)
{
    if (button == nullptr) {
        return;
    }
    button->OnClick().RemoveAllListeners();
    // By handle: a close button outside the popup may outlive it.
    button->OnClick().AddListener([self = Engine::Ref<PopupBehaviour>(*this)] {
        if (PopupBehaviour* popup = self.Get()) {
            popup->OnClosePopup();
        }
    });
}

void PopupBehaviour::HandleInteractivity(bool value)
{
    if (!_panelGroup) {
        // A group the set-up already put on the popup is the one its animations fade.
        Engine::CanvasGroup* existing = GetGameObject().GetComponent<Engine::CanvasGroup>();
        _panelGroup = existing != nullptr ? existing : &GetGameObject().AddComponent<Engine::CanvasGroup>();
    }
    _panelGroup->SetInteractable(value);
}

void PopupBehaviour::PlayAnim(std::string_view name)
{
    if (!MainAnimator) {
        UpdateAnimator();
    }
    if (Engine::Animator* animator = MainAnimator.Get()) {
        animator->Play(name);
    }
}

bool PopupBehaviour::IsPlayingAnim(std::string_view name) const
{
    const Engine::Animator* animator = MainAnimator.Get();
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

void PopupBehaviour::SetActiveAsLastSibling()
{
    SetEnabled(true);
    GetGameObject().SetActive(true);
    GetTransform().SetAsLastSibling();
}

void PopupBehaviour::EditorForceShowPopupWithoutArgs() { OnOpenPopup({}); }

void PopupBehaviour::UpdateAnimator() { MainAnimator = GetGameObject().GetComponentInChildren<Engine::Animator>(true); }

} // namespace Corvane::PopupController
