#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "logging/Log.h"
#include "ui_toolkit/ILayoutElementInitiator.h"
#include "ui_toolkit/LayoutElementParts.h"
#include "ui_toolkit/PlaceholderVisualPair.h"

#include <fmt/core.h>

#include <concepts>
#include <unordered_map>

namespace Utils::LayoutAnimator {

// The simple animated list: one visual per item for the item's whole life. Adding shows the item
// (fade-in) at the end of the layout, removing hides it (fade-out) and keeps its visual for a later
// add; nothing is ever destroyed or recycled. Changes take effect at once. For long lists, where
// visuals for items out of view would cost, LayoutAnimatorPooled is the one.
template <typename TComponent, typename TData>
requires std::derived_from<TComponent, Engine::Component> && std::derived_from<TComponent,
    ILayoutElementInitiator<TData>>
class LayoutAnimator final {
    using Pair = Utils::PlaceholderVisualPair<TComponent>;

public:
    static constexpr const char* ClassName = "LayoutAnimator";

    LayoutAnimator(Engine::Transform& virtualLayoutParent, TComponent& templ)
        : VirtualLayoutParent(virtualLayoutParent)
        , VisualParent(Utils::CreateVisualParent(virtualLayoutParent))
        , Template(templ)
    {
    }
    LayoutAnimator(const LayoutAnimator&) = delete;
    LayoutAnimator& operator=(const LayoutAnimator&) = delete;

    Engine::Ref<Engine::Transform> VirtualLayoutParent;
    Engine::Ref<Engine::Transform> VisualParent;
    Engine::Ref<TComponent> Template;

    // The item's visual (made on its first add), or null for a null item.
    TComponent* AddInstance(const TData& dataAsReference)
    {
        if (Utils::IsNull(dataAsReference)) {
            Corvane::Libraries::Logging::Log::Error("Reference data is null", ClassName);
            return nullptr;
        }
        if (const auto known = _instances.find(dataAsReference); known != _instances.end()) {
            Activate(known->second);
            return known->second.VisualComponent.Get();
        }
        Engine::Transform* layoutParent = VirtualLayoutParent.Get();
        Engine::Transform* visualParent = VisualParent.Get();
        TComponent* templ = Template.Get();
        if (layoutParent == nullptr || visualParent == nullptr || templ == nullptr) {
            return nullptr;
        }
        TComponent& visual = visualParent->GetWorld().Instantiate(*templ, visualParent, false);
        visual.GetTransform().SetLocalPosition(Engine::Vector3::zero);
        visual.GetTransform().SetLocalScale(Engine::Vector3::one);
        visual.Init(dataAsReference);
        Engine::RectTransform& placeholder = Utils::CreatePlaceholder(*layoutParent, *templ);
        // Without an interaction behaviour the visual always glides, from the visual parent's origin.
        Utils::FindOrAddElementBehaviour(visual.GetGameObject()).Init(placeholder, nullptr);
        Pair pair{placeholder, visual, Utils::FindOrAddHandler(visual)};
        Activate(pair);
        _instances.emplace(dataAsReference, pair);
        return &visual;
    }

    void RemoveInstance(const TData& dataAsReference)
    {
        if (Utils::IsNull(dataAsReference)) {
            return;
        }
        const auto known = _instances.find(dataAsReference);
        if (known == _instances.end()) {
            Corvane::Libraries::Logging::Log::Error(
                fmt::format("Instance does not exists with the given data={0}", Utils::Describe(dataAsReference)),
                ClassName);
            return;
        }
        Deactivate(known->second);
    }

    void RemoveAllInstances()
    {
        for (auto& [item, pair] : _instances) {
            Deactivate(pair);
        }
    }

private:
    static void Activate(Pair& pair)
    {
        if (Engine::RectTransform* placeholder = pair.VirtualPlaceholder.Get()) {
            placeholder->GetGameObject().SetActive(true);
            placeholder->SetAsLastSibling();
        }
        if (ILayoutElementHandler* handler = pair.VisualStateHandler.Get()) {
            handler->OnAddedToLayoutGroup();
        }
    }

    static void Deactivate(Pair& pair)
    {
        if (Engine::RectTransform* placeholder = pair.VirtualPlaceholder.Get()) {
            placeholder->GetGameObject().SetActive(false);
        }
        if (ILayoutElementHandler* handler = pair.VisualStateHandler.Get()) {
            handler->OnRemovedFromLayoutGroup();
        }
    }

    std::unordered_map<TData, Pair> _instances;
};

} // namespace Utils::LayoutAnimator
