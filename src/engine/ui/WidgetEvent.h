#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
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
        if (this != &other) {
            _persistent = other._persistent;
            _runtime.Clear();
        }
        return *this;
    }
    WidgetEvent(WidgetEvent&&) noexcept = default;
    WidgetEvent& operator=(WidgetEvent&&) noexcept = default;
    ~WidgetEvent() = default;

    // Run-time listeners. One that can be destroyed before the widget keeps the Connection, which
    // removes it when the listener goes; a listener removed while the event runs is not called again.
    void AddListener(Listener listener) { _runtime.Add(std::move(listener)); }
    [[nodiscard]] Connection Connect(Listener listener) { return Connection(_runtime.Add(std::move(listener))); }
    // Removes every run-time listener equal to this one (same method on the same object).
    void RemoveListener(const Listener& listener) { _runtime.RemoveAll(listener); }
    void RemoveAllListeners() noexcept { _runtime.Clear(); }
    [[nodiscard]] std::size_t ListenerCount() const noexcept { return _runtime.Count(); }

    // Listeners bound by the scene set-up.
    template <typename T>
    requires std::derived_from<T, Component>
    void AddPersistentListener(T& target, void (T::*method)(Args...))
    {
        _persistent.Add(Ref<Component>(static_cast<Component&>(target)), [method](Component& component, Args... args) {
            if (auto* typed = dynamic_cast<T*>(&component)) {
                (typed->*method)(args...);
            }
        });
    }
    // A method that takes one value fixed at set-up (a skin button calling BuyOrSelectSkin("shrimp")).
    template <typename T, typename Parameter, typename Value>
    requires std::derived_from<T, Component> && std::convertible_to<Value, std::remove_cvref_t<Parameter>>
    void AddPersistentListener(T& target, void (T::*method)(Parameter), Value value)
    {
        std::remove_cvref_t<Parameter> bound(std::move(value));
        _persistent.Add(Ref<Component>(static_cast<Component&>(target)),
            [method, bound](Component& component, Args...) {
                if (auto* typed = dynamic_cast<T*>(&component)) {
                    (typed->*method)(bound);
                }
            });
    }
    [[nodiscard]] std::size_t PersistentListenerCount() const noexcept { return _persistent.Count(); }
    void RemoveAllPersistentListeners() noexcept { _persistent.Clear(); }

    void Invoke(Args... args) const
    {
        // Both lists are taken before anything runs: listeners may change them (a click handler
        // rebinding its own button), and what they remove is skipped by this invocation too.
        const auto persistent = _persistent.Take();
        const auto runtime = _runtime.Take();
        PersistentCalls::Run(persistent, args...);
        Detail::HandlerList<Listener>::Run(runtime, args...);
    }

private:
    // A set-up listener calls its target through a handle, so a destroyed target is skipped. An
    // invocation runs over the calls as they were when it began, and skips those removed since.
    class PersistentCalls final {
    public:
        using Invoker = std::function<void(Component&, Args...)>;
        struct Call {
            Ref<Component> target;
            Invoker invoke;
            bool removed = false;
        };
        using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<Call>>>;

        PersistentCalls() = default;
        // The calls are copied one by one, handles included, so that Instantiate points the handles of
        // a copied widget at the copied targets.
        PersistentCalls(const PersistentCalls& other)
        {
            if (!other._calls) {
                return;
            }
            auto calls = std::make_shared<std::vector<std::shared_ptr<Call>>>();
            for (const auto& call : *other._calls) {
                calls->push_back(std::make_shared<Call>(*call));
            }
            _calls = std::move(calls);
        }
        PersistentCalls& operator=(const PersistentCalls& other)
        {
            if (this != &other) {
                PersistentCalls copy(other);
                *this = std::move(copy);
            }
            return *this;
        }
        PersistentCalls(PersistentCalls&&) noexcept = default;
        PersistentCalls& operator=(PersistentCalls&& other) noexcept
        {
            if (this != &other) {
                Clear();
                _calls = std::move(other._calls);
            }
            return *this;
        }
        ~PersistentCalls() = default;

        void Add(Ref<Component> target, Invoker invoke)
        {
            auto calls = _calls ? std::make_shared<std::vector<std::shared_ptr<Call>>>(*_calls)
                                : std::make_shared<std::vector<std::shared_ptr<Call>>>();
            calls->push_back(std::make_shared<Call>(Call{std::move(target), std::move(invoke), false}));
            _calls = std::move(calls);
        }
        void Clear() noexcept
        {
            if (_calls) {
                for (const auto& call : *_calls) {
                    call->removed = true;
                }
            }
            _calls.reset();
        }
        [[nodiscard]] std::size_t Count() const noexcept { return _calls ? _calls->size() : 0; }
        [[nodiscard]] Snapshot Take() const noexcept { return _calls; }

        static void Run(const Snapshot& snapshot, Args&... args)
        {
            if (!snapshot) {
                return;
            }
            for (const auto& call : *snapshot) {
                if (call->removed) {
                    continue;
                }
                if (Component* target = call->target.Get()) {
                    call->invoke(*target, args...);
                }
            }
        }

    private:
        std::shared_ptr<const std::vector<std::shared_ptr<Call>>> _calls;
    };

    PersistentCalls _persistent;
    Detail::HandlerList<Listener> _runtime;
};

} // namespace Engine
