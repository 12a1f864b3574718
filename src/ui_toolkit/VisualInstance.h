/*
 * Ties a list visual to the handler and behaviours that go with it, gathered once at construction
 * so that later queries need not search the object again. The references can become empty while
 * this object lives on, so each query fetches its pointer anew and has a fixed answer for null.
 * The item shown last is kept beside them and starts out empty.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui_toolkit/LayoutAnimatorInteractionBehaviour.h"
#include "ui_toolkit/LayoutAnimatorVisualElementBehaviour.h"
#include "ui_toolkit/LayoutElementParts.h"

#include <optional>

namespace Utils::LayoutAnimator::Utils {

// One pooled visual of a list with the parts the list works it through.
template <typename TComponent, typename TData>
class VisualInstance final {
public:
    // The handler and the element behaviour are obtained from the main component, while the
    // interaction behaviour is the caller's choice and is stored as given.
    VisualInstance(TComponent& mainComponent, LayoutAnimatorInteractionBehaviour* interactionBehaviour)
        : MainComponent(mainComponent)
        , StateHandler(FindOrAddHandler(mainComponent))
        , ElementBehaviour(FindOrAddElementBehaviour(mainComponent.GetGameObject()))
        , InteractionBehaviour(interactionBehaviour)
    {
    }

    Engine::Ref<TComponent> MainComponent;
    HandlerRef StateHandler;
    Engine::Ref<LayoutAnimatorVisualElementBehaviour> ElementBehaviour;
    Engine::Ref<LayoutAnimatorInteractionBehaviour> InteractionBehaviour;
    // The item it showed last, for a refresh.
    std::optional<TData> _lastData;

    // A visual whose object was destroyed from outside (with its scene) takes no further part.
    [[nodiscard]] bool Exists() const noexcept { return MainComponent.Alive(); }
    [[nodiscard]] bool IsActive() const noexcept
    {
        const TComponent* main = MainComponent.Get();
        return main != nullptr && main->GetGameObject().ActiveSelf();
    }
    // Does nothing once the main component is gone; IsActive then answers false, whatever was
    // asked for here.
    void SetActive(bool value)
    {
        if (TComponent* main = MainComponent.Get()) {
            main->GetGameObject().SetActive(value);
        }
    }
    // Without a handler there is nothing to hold the visual back, so it counts as reusable.
    // IsAnimating answers false in the same case, so the two agree.
    [[nodiscard]] bool IsReusable() const
    {
        ILayoutElementHandler* handler = StateHandler.Get();
        return handler == nullptr || handler->IsReusable();
    }
    [[nodiscard]] bool IsAnimating() const
    {
        ILayoutElementHandler* handler = StateHandler.Get();
        return handler != nullptr && handler->IsAnimating();
    }
    // A visual that has lost its element behaviour counts as an orphan.
    [[nodiscard]] bool IsOrphan() const
    {
        const LayoutAnimatorVisualElementBehaviour* element = ElementBehaviour.Get();
        return element == nullptr || element->IsOrphan();
    }
};

} // namespace Utils::LayoutAnimator::Utils
