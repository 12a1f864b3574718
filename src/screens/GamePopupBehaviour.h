#pragma once

#include "screens/OnPopupClosedEvent.h"
#include "screens/OnPopupOpenedEvent.h"
#include "screens/UISafeArea.h"

#include "app/ModuleContext.h"
#include "app/presentation/PresentationContext.h"
#include "audio/GenericAudioClip.h"
#include "audio/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "popups/PopupBehaviour.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Game::Behaviour::UI {

// The base of every game screen: a popup that announces its opening and closing on the context's
// aggregator, plays the interface sounds, and keeps its content inside the screen's safe area when asked.
// The context comes from one static slot per context type, filled by the application root once it has
// made the context; the slot does not keep a disposed context alive.
template <typename T>
class GamePopupBehaviour : public Corvane::PopupController::PopupBehaviour {
public:
    // Scene set-up.
    bool SafeAreaAwareness = false;
    // While false, requests to close this popup are ignored.
    bool TUTORIAL_IsClosable = true;

    ~GamePopupBehaviour() override = default;

    static void Inject(const std::shared_ptr<T>& context) { _context = context; }
    [[nodiscard]] static bool HasContext() noexcept { return !_context.expired(); }

    [[nodiscard]] static T& Context()
    {
        const std::shared_ptr<T> context = _context.lock();
        if (!context) {
            throw std::logic_error(std::string("No live context of type ") + typeid(T).name()
                + " is published for the game's popups; the application root publishes it when it starts");
        }
        // The application's context map keeps the object alive beyond this call.
        return *context;
    }

    void OnOpenPopup(const Corvane::PopupController::PopupArgs& args) override
    {
        Corvane::PopupController::PopupBehaviour::OnOpenPopup(args);
        T& context = Context();
        OnPopupOpenedEvent opened;
        opened.Popup = Engine::Ref<Corvane::PopupController::PopupBehaviour>(*this);
        context.GetEventAggregator().Trigger(opened);
        if (auto* presentation = PresentationContextOf(context)) {
            presentation->SoundManager().PlayAudioClip(Game::Presentation::Managers::GenericAudioClip::popup_open);
        }
        ApplySafeArea();
    }

    void OnClosePopup() override
    {
        if (!TUTORIAL_IsClosable || IsClosing()) {
            return;
        }
        Corvane::PopupController::PopupBehaviour::OnClosePopup();
        T& context = Context();
        OnPopupClosedEvent closed;
        closed.Popup = Engine::Ref<Corvane::PopupController::PopupBehaviour>(*this);
        context.GetEventAggregator().Trigger(closed);
        if (auto* presentation = PresentationContextOf(context)) {
            presentation->SoundManager().PlayAudioClip(Game::Presentation::Managers::GenericAudioClip::popup_close);
        }
        OnClose();
    }

    // The derived screen's hook once its close has started.
    virtual void OnClose() {}
    // Esc and the Back button on the topmost popup.
    virtual void OnBackButtonPressed() { OnClosePopup(); }

protected:
    GamePopupBehaviour() = default;
    GamePopupBehaviour(const GamePopupBehaviour&) = default;

private:
    static Game::Presentation::PresentationContext* PresentationContextOf(T& context) noexcept
    {
        return dynamic_cast<Game::Presentation::PresentationContext*>(
            static_cast<Corvane::Common::ModuleContext*>(&context));
    }

    void ApplySafeArea()
    {
        Engine::Animator* animator = MainAnimator.Get();
        if (animator == nullptr) {
            return;
        }
        Engine::GameObject& target = animator->GetGameObject();
        if (auto* safeArea = target.GetComponent<UISafeArea>()) {
            safeArea->SetEnabled(SafeAreaAwareness);
        } else if (SafeAreaAwareness) {
            target.AddComponent<UISafeArea>();
        }
    }

    inline static std::weak_ptr<T> _context;
};

} // namespace Game::Behaviour::UI
