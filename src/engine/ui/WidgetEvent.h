#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// The event of a widget (a button's click, a toggle's change). It keeps two kinds of listeners apart:
// those the scene set-up binds, which belong to the widget as built and travel with it when a template
// is copied, and those code adds while the game runs, which belong to this one instance. Removing the
// run-time listeners, as screens do before binding their own handler, leaves the set-up's in place.
//
// A set-up listener names its target through a handle, so in a copy of a template it calls the copy's
// component, and a destroyed target is skipped. Set-up listeners run first, then run-time ones in the
// order they were added.
template <typename... Args>
class WidgetEvent final {
public:
    using Listener = Delegate<void(Args...)>;

    WidgetEvent() = default;
    // A copy is the widget as built: it carries the set-up's listeners, not the run-time ones.
    WidgetEvent(const WidgetEvent& other) : _persistent(other._persistent) {}
    WidgetEvent& operator=(const WidgetEvent& other)
    {
        _persistent = other._persistent;
        _runtime.clear();
        return *this;
    }

    // ---- run-time listeners ---------------------------------------------------------------------------
    void AddListener(Listener listener) { _runtime.push_back(std::move(listener)); }
    // Removes every run-time listener equal to this one (same method on the same object).
    void RemoveListener(const Listener& listener) { std::erase(_runtime, listener); }
    void RemoveAllListeners() noexcept { _runtime.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const noexcept { return _runtime.size(); }

    // ---- listeners bound by the scene set-up ----------------------------------------------------------
    template <typename T>
    requires std::derived_from<T, Component>
    void AddPersistentListener(T& target, void (T::*method)(Args...))
    {
        _persistent.push_back(
            {Ref<Component>(static_cast<Component&>(target)), [method](Component& component, Args... args) {
                 if (auto* typed = dynamic_cast<T*>(&component)) {
                     (typed->*method)(args...);
                 }
             }});
    }
    // A method that takes one value fixed at set-up (a skin button calling BuyOrSelectSkin("shrimp")).
    template <typename T, typename Parameter, typename Value>
    requires std::derived_from<T, Component> && std::convertible_to<Value, std::remove_cvref_t<Parameter>>
    void AddPersistentListener(T& target, void (T::*method)(Parameter), Value value)
    {
        std::remove_cvref_t<Parameter> bound(std::move(value));
        _persistent.push_back(
            {Ref<Component>(static_cast<Component&>(target)), [method, bound](Component& component, Args...) {
                 if (auto* typed = dynamic_cast<T*>(&component)) {
                     (typed->*method)(bound);
                 }
             }});
    }
    [[nodiscard]] std::size_t PersistentListenerCount() const noexcept { return _persistent.size(); }
    void RemoveAllPersistentListeners() noexcept { _persistent.clear(); }

    void Invoke(Args... args) const
    {
        // Listeners may change the lists (a click handler rebinding its own button), so run copies.
        const std::vector<PersistentCall> persistent = _persistent;
        for (const PersistentCall& call : persistent) {
            if (Component* target = call.target.Get()) {
                call.invoke(*target, args...);
            }
        }
        const std::vector<Listener> runtime = _runtime;
        for (const Listener& listener : runtime) {
            listener(args...);
        }
    }

private:
    struct PersistentCall {
        Ref<Component> target;
        std::function<void(Component&, Args...)> invoke;
    };

    std::vector<PersistentCall> _persistent;
    std::vector<Listener> _runtime;
};

} // namespace Engine
