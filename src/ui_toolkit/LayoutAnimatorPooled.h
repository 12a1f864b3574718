#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "logging/Log.h"
#include "ui_toolkit/ILayoutElementInitiator.h"
#include "ui_toolkit/IReadOnlyMap.h"
#include "ui_toolkit/LayoutAnimatorInteractionBehaviour.h"
#include "ui_toolkit/LayoutElementParts.h"
#include "ui_toolkit/Map.h"
#include "ui_toolkit/Placeholder.h"
#include "ui_toolkit/RectVisibilityTester.h"
#include "ui_toolkit/VisualInstance.h"

#include <fmt/core.h>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <deque>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Utils::LayoutAnimator {

// Shows a long list through a layout group without making an element for every item: the layout
// group arranges one bare placeholder per item, and visuals exist only for the placeholders in (or
// within the tolerance of) the viewport. Visuals leaving the viewport go back to a pool and come
// back for other items; each glides to its placeholder, fades in when its item is added and out when
// it is removed.
//
// List changes are queued and carried out once per frame, at the end of the step the list's
// interaction behaviour runs; nothing changes inside the calls. In its steady state (the same items,
// scrolled or still) a step allocates nothing.
//
// TData is the item type; its values are the keys of the list (each item at most once), compared
// and hashed as the type does, so for handles (shared_ptr, pointers) an item is its object.
template <typename TComponent, typename TData>
requires std::derived_from<TComponent, Engine::Component> && std::derived_from<TComponent,
    ILayoutElementInitiator<TData>>
class LayoutAnimatorPooled final {
    using Placeholder = Utils::Placeholder;
    using Instance = Utils::VisualInstance<TComponent, TData>;

public:
    // The tag of its log lines.
    static constexpr const char* ClassName = "LayoutAnimatorPooled";

    // The placeholders go under `virtualLayoutParent` (the content of a scroll view, with a layout
    // group), whose parent is the viewport that culls them.
    LayoutAnimatorPooled(Engine::Transform& virtualLayoutParent, TComponent& templ, bool stopAtAnimations,
        float cullTolerance)
        : VirtualLayoutParent(virtualLayoutParent)
        , Template(templ)
        , _activeVisualisations(&_memory)
        , _placeholderDataMap(&_memory)
        , _newlyCreated(&_memory)
        , _stopAtAnimations(stopAtAnimations)
        , _cullTolerance(cullTolerance)
    {
        auto* viewport = dynamic_cast<Engine::RectTransform*>(virtualLayoutParent.Parent());
        if (viewport == nullptr) {
            throw std::invalid_argument("The list on \"" + virtualLayoutParent.GetGameObject().Path()
                + "\" needs a rectangle as its parent to cull against: put the placeholders' parent under the scroll view's viewport");
        }
        Viewport = viewport;
        InteractionBehaviour = FindOrAddInteractionBehaviour(virtualLayoutParent);
        InteractionBehaviour->SetUpdateAction(StepAction());
        if (_stopAtAnimations) {
            InteractionBehaviour->SetAnimationCheckFunction(AnimationCheck());
        }
        VisualParent = Utils::CreateVisualParent(virtualLayoutParent);
    }

    ~LayoutAnimatorPooled()
    {
        if (LayoutAnimatorInteractionBehaviour* interaction = InteractionBehaviour.Get()) {
            interaction->ClearUpdateAction(StepAction());
            interaction->ClearAnimationCheckFunction(AnimationCheck());
        }
    }

    LayoutAnimatorPooled(const LayoutAnimatorPooled&) = delete;
    LayoutAnimatorPooled& operator=(const LayoutAnimatorPooled&) = delete;

    Engine::Ref<LayoutAnimatorInteractionBehaviour> InteractionBehaviour;
    Engine::Ref<Engine::RectTransform> Viewport;
    Engine::Ref<Engine::Transform> VirtualLayoutParent;
    Engine::Ref<Engine::Transform> VisualParent;
    Engine::Ref<TComponent> Template;

    // Adds the item at the end of the list with a fade-in; an item already there moves to the end.
    void AddInstance(const TData& dataAsReference) { _commandQueue.push_back({CommandKind::Add, dataAsReference}); }
    // Makes the list this sequence, in this order.
    void SetInstances(std::vector<TData> dataAsReference, bool playFadeInAnimation)
    {
        _commandQueue.push_back({CommandKind::Set, TData{}, std::move(dataAsReference), playFadeInAnimation});
    }
    void RemoveInstance(const TData& dataAsReference)
    {
        _commandQueue.push_back({CommandKind::Remove, dataAsReference});
    }
    void RemoveAllInstances() { _commandQueue.push_back({CommandKind::RemoveAll}); }

    // No change pending, no item in the list and no visual showing.
    [[nodiscard]] bool IsEmpty() const
    {
        return _commandQueue.empty() && _placeholderDataMap.Empty()
            && std::none_of(_visualInstances.begin(), _visualInstances.end(),
                [](const std::unique_ptr<Instance>& visual) { return visual->IsActive(); });
    }

    [[nodiscard]] const Utils::IReadOnlyMap<Placeholder, TData>& DataMap() const noexcept
    {
        return _placeholderDataMap;
    }

    // The visuals ever made, and those showing an item now.
    [[nodiscard]] std::size_t PoolSize() const noexcept { return _visualInstances.size(); }
    [[nodiscard]] std::size_t BoundVisualCount() const noexcept { return _activeVisualisations.size(); }
    // The visual showing this item, or null when the item is not in view (or not in the list).
    [[nodiscard]] TComponent* VisualOf(const TData& item) const
    {
        if (!_placeholderDataMap.ContainsKey(item)) {
            return nullptr;
        }
        const auto bound = _activeVisualisations.find(_placeholderDataMap[item]);
        return bound == _activeVisualisations.end() ? nullptr : bound->second->MainComponent.Get();
    }

private:
    enum class CommandKind { Add, Set, Remove, RemoveAll };
    struct Command {
        CommandKind kind;
        TData data{};
        std::vector<TData> sequence{};
        bool playFadeInAnimation = true;
    };

    [[nodiscard]] Engine::Delegate<void()> StepAction()
    {
        return Engine::Delegate<void()>::Bind(this, &LayoutAnimatorPooled::Step);
    }
    [[nodiscard]] Engine::Delegate<bool()> AnimationCheck()
    {
        return Engine::Delegate<bool()>::Bind(this, &LayoutAnimatorPooled::AnyVisualAnimating);
    }

    static LayoutAnimatorInteractionBehaviour& FindOrAddInteractionBehaviour(Engine::Transform& virtualLayoutParent)
    {
        Engine::GameObject& object = virtualLayoutParent.GetGameObject();
        if (auto* existing = object.GetComponentInParent<LayoutAnimatorInteractionBehaviour>(true)) {
            return *existing;
        }
        // On the scroll view, so that it hears the drags the scroll view hears.
        if (auto* scroll = object.GetComponentInParent<Engine::ScrollRect>(true)) {
            return scroll->GetGameObject().template AddComponent<LayoutAnimatorInteractionBehaviour>();
        }
        for (Engine::GameObject* up = &object; up != nullptr; up = up->Parent()) {
            if (dynamic_cast<Engine::RectTransform*>(&up->GetTransform()) != nullptr) {
                return up->AddComponent<LayoutAnimatorInteractionBehaviour>();
            }
        }
        return object.AddComponent<LayoutAnimatorInteractionBehaviour>();
    }

    [[nodiscard]] bool AnyVisualAnimating() const
    {
        return std::any_of(_visualInstances.begin(), _visualInstances.end(),
            [](const std::unique_ptr<Instance>& visual) { return visual->Exists() && visual->IsAnimating(); });
    }

    // The per-frame step, run by the interaction behaviour.
    void Step()
    {
        Engine::Transform* layoutParent = VirtualLayoutParent.Get();
        const Engine::RectTransform* viewport = Viewport.Get();
        if (layoutParent == nullptr || viewport == nullptr) {
            return;
        }
        CleanUpOrphans();
        Utils::RectVisibilityTester tester(*viewport, *layoutParent, _cullTolerance);
        for (const auto& [placeholder, data] : _placeholderDataMap) {
            const Engine::RectTransform* rect = placeholder.Rect();
            UpdateVisibility(placeholder, data, rect != nullptr && tester.IsVisible(*rect));
        }
        RefreshData();
        ExecuteCommands();
    }

    void CleanUpOrphans()
    {
        for (Instance* orphan : _orphanVisualisations) {
            if (orphan->IsReusable()) {
                orphan->SetActive(false);
            }
        }
        std::erase_if(_orphanVisualisations, [](const Instance* orphan) { return !orphan->IsActive(); });
    }

    void UpdateVisibility(const Placeholder& placeholder, const TData& data, bool visible)
    {
        const auto bound = _activeVisualisations.find(placeholder);
        // The fade-in is owed only to the first pass after creation: an item added out of view shows
        // later without one.
        const bool first = !_newlyCreated.empty() && _newlyCreated.erase(placeholder) > 0;
        if (bound != _activeVisualisations.end() && !visible) {
            Instance& visual = *bound->second;
            // One still fading stays bound and is tried again next frame.
            if (!visual.IsReusable()) {
                return;
            }
            const LayoutAnimatorVisualElementBehaviour* element = visual.ElementBehaviour.Get();
            if (element != nullptr && !element->CompareVirtualPlaceholder(placeholder.Rect())) {
                Corvane::Libraries::Logging::Log::Error(fmt::format("Virtual transform mismatch. Key: {0}; Value: {1}",
                    NameOf(placeholder.Rect()), NameOf(element)));
            }
            visual.SetActive(false);
            _activeVisualisations.erase(bound);
        } else if (bound == _activeVisualisations.end() && visible) {
            Bind(placeholder, data, first);
        }
    }

    void Bind(const Placeholder& placeholder, const TData& data, bool addedEventOwed)
    {
        Engine::RectTransform* rect = placeholder.Rect();
        Instance* visual = TakeVisual();
        if (rect == nullptr || visual == nullptr) {
            return;
        }
        _activeVisualisations.emplace(placeholder, visual);
        std::erase(_orphanVisualisations, visual);
        visual->_lastData = data;
        TComponent& main = *visual->MainComponent;
        if (LayoutAnimatorVisualElementBehaviour* element = visual->ElementBehaviour.Get()) {
            element->Init(*rect, InteractionBehaviour.Get());
        }
        main.Init(data);
        main.GetTransform().SetPosition(rect->Position());
        visual->SetActive(true);
        if (addedEventOwed) {
            if (ILayoutElementHandler* handler = visual->StateHandler.Get()) {
                handler->OnAddedToLayoutGroup();
            }
        }
    }

    // The first free visual in pool order, or a new one.
    [[nodiscard]] Instance* TakeVisual()
    {
        for (const std::unique_ptr<Instance>& candidate : _visualInstances) {
            if (!candidate->Exists()) {
                continue;
            }
            if (!candidate->IsActive() || (candidate->IsOrphan() && candidate->IsReusable())) {
                return candidate.get();
            }
        }
        TComponent* templ = Template.Get();
        Engine::Transform* parent = VisualParent.Get();
        if (templ == nullptr || parent == nullptr) {
            return nullptr;
        }
        TComponent& copy = parent->GetWorld().Instantiate(*templ, parent, false);
        copy.GetTransform().SetLocalPosition(Engine::Vector3::zero);
        copy.GetTransform().SetLocalScale(Engine::Vector3::one);
        _visualInstances.push_back(std::make_unique<Instance>(copy, InteractionBehaviour.Get()));
        return _visualInstances.back().get();
    }

    void RefreshData()
    {
        if (!_dataRefreshRequired) {
            return;
        }
        for (const auto& [placeholder, visual] : _activeVisualisations) {
            if (visual->IsActive() && visual->_lastData) {
                visual->MainComponent->Init(*visual->_lastData);
            }
        }
        _dataRefreshRequired = false;
    }

    void ExecuteCommands()
    {
        // Handlers run by a command may queue more; they run in this same pass.
        while (!_commandQueue.empty()) {
            Command command = std::move(_commandQueue.front());
            _commandQueue.pop_front();
            switch (command.kind) {
            case CommandKind::Add: AddInstance_Internal(command.data, true); break;
            case CommandKind::Set: SetInstances_Internal(command.sequence, command.playFadeInAnimation); break;
            case CommandKind::Remove: RemoveInstance_Internal(command.data); break;
            case CommandKind::RemoveAll: RemoveAllInstances_Internal(); break;
            }
        }
    }

    void AddInstance_Internal(const TData& data, bool playFadeInAnimation)
    {
        if (Utils::IsNull(data)) {
            Corvane::Libraries::Logging::Log::Error("Reference data is null", ClassName);
            return;
        }
        if (_placeholderDataMap.ContainsKey(data)) {
            if (Engine::RectTransform* rect = _placeholderDataMap[data].Rect()) {
                rect->SetAsLastSibling();
            }
            return;
        }
        Engine::Transform* layoutParent = VirtualLayoutParent.Get();
        const TComponent* templ = Template.Get();
        if (layoutParent == nullptr || templ == nullptr) {
            return;
        }
        const Placeholder placeholder(Utils::CreatePlaceholder(*layoutParent, *templ));
        _placeholderDataMap.Add(placeholder, data);
        if (playFadeInAnimation) {
            _newlyCreated.insert(placeholder);
        }
    }

    void SetInstances_Internal(const std::vector<TData>& data, bool playFadeInAnimation)
    {
        const std::unordered_set<TData> wanted(data.begin(), data.end());
        std::vector<TData> gone;
        for (const auto& [placeholder, item] : _placeholderDataMap) {
            if (!wanted.contains(item)) {
                gone.push_back(item);
            }
        }
        for (const TData& item : gone) {
            RemoveInstance_Internal(item);
        }
        for (const TData& item : data) {
            AddInstance_Internal(item, playFadeInAnimation);
        }
        _dataRefreshRequired = true;
    }

    void RemoveInstance_Internal(const TData& data)
    {
        if (Utils::IsNull(data)) {
            return;
        }
        if (!_placeholderDataMap.ContainsKey(data)) {
            Corvane::Libraries::Logging::Log::Error(
                fmt::format("Instance does not exists with the given data={0}", Utils::Describe(data)), ClassName);
            return;
        }
        const Placeholder placeholder = _placeholderDataMap[data];
        _placeholderDataMap.Remove(data);
        if (const auto bound = _activeVisualisations.find(placeholder); bound != _activeVisualisations.end()) {
            Instance* visual = bound->second;
            _activeVisualisations.erase(bound);
            if (std::find(_orphanVisualisations.begin(), _orphanVisualisations.end(), visual)
                == _orphanVisualisations.end()) {
                _orphanVisualisations.push_back(visual);
            }
            if (ILayoutElementHandler* handler = visual->StateHandler.Get()) {
                handler->OnRemovedFromLayoutGroup();
            }
        }
        _newlyCreated.erase(placeholder);
        DestroyPlaceholder(placeholder);
    }

    void RemoveAllInstances_Internal()
    {
        for (const auto& [placeholder, visual] : _activeVisualisations) {
            if (ILayoutElementHandler* handler = visual->StateHandler.Get()) {
                handler->OnRemovedFromLayoutGroup();
            }
        }
        // Everything goes at once: the fade-outs just started are cut short.
        for (const std::unique_ptr<Instance>& visual : _visualInstances) {
            visual->SetActive(false);
        }
        for (const auto& [placeholder, item] : _placeholderDataMap) {
            DestroyPlaceholder(placeholder);
        }
        _activeVisualisations.clear();
        _placeholderDataMap.Clear();
        _newlyCreated.clear();
    }

    static void DestroyPlaceholder(const Placeholder& placeholder)
    {
        Engine::RectTransform* rect = placeholder.Rect();
        if (rect == nullptr) {
            return;
        }
        // Inactive at once, so the layout closes the gap in this frame's layout pass rather than the next.
        Engine::GameObject& object = rect->GetGameObject();
        object.SetActive(false);
        object.GetWorld().Destroy(object);
    }

    [[nodiscard]] static std::string NameOf(const Engine::Component* component)
    {
        return component != nullptr ? component->GetGameObject().Name() : std::string("null");
    }

    // First, so the containers that draw on it go before it.
    std::pmr::unsynchronized_pool_resource _memory;
    std::vector<std::unique_ptr<Instance>> _visualInstances;
    std::pmr::unordered_map<Placeholder, Instance*> _activeVisualisations;
    Utils::Map<Placeholder, TData> _placeholderDataMap;
    std::pmr::unordered_set<Placeholder> _newlyCreated;
    std::vector<Instance*> _orphanVisualisations;
    bool _stopAtAnimations;
    std::deque<Command> _commandQueue;
    float _cullTolerance;
    bool _dataRefreshRequired = false;
};

} // namespace Utils::LayoutAnimator
