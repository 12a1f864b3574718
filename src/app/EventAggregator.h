#pragma once

#include "app/EventHandler.h"
#include "app/HandlerPriority.h"
#include "app/IEvent.h"
#include "app/TypeName.h"
#include "engine/core/Connection.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace Corvane::Common {

class EventAggregator;

namespace Detail {

template <typename F>
class ScopeExit final {
public:
    explicit ScopeExit(F action) : _action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { _action(); }

private:
    F _action;
};

// The place of a registration made with Connect, watched by its connection.
class Registration final : public Engine::Detail::Subscription {
public:
    Registration(EventAggregator& aggregator, std::type_index type, std::int32_t level) noexcept
        : _aggregator(&aggregator), _type(type), _level(level)
    {
    }
    // Only the aggregator's entry owns a registration, so while one is alive its aggregator is too.
    void Disconnect() noexcept override;

    [[nodiscard]] std::type_index Type() const noexcept { return _type; }
    [[nodiscard]] std::int32_t Level() const noexcept { return _level; }

private:
    EventAggregator* _aggregator;
    std::type_index _type;
    std::int32_t _level;
};

} // namespace Detail

struct EventPropagation final {
    bool Stopped = false;
    bool StoppedImmedialy = false;
};

// One registration.
template <EventRecord T>
struct HandlerSettings final {
    bool disposed = false;
    bool invokeOnce = false;
    EventHandler<T> handler;
    // Only for registrations made with Connect.
    std::shared_ptr<Detail::Registration> registration;
};

// The type-independent view of the registrations of one event type at one priority level.
class IHandlers {
public:
    virtual ~IHandlers() = default;
    // `flags` are the running dispatch's own, read after every handler.
    virtual void Trigger(const IEvent& evt, EventAggregator& aggregator, const EventPropagation& flags) = 0;
    // Takes the registration of a connection out; false when it was already removed.
    virtual bool Detach(const Detail::Registration& registration) noexcept = 0;
};

template <EventRecord T>
class Handlers final : public IHandlers {
public:
    // Calls the registrations present when the walk starts, newest first. Entries removed meanwhile are
    // only marked, and dropped when the walk is over, also when a handler throws.
    void Trigger(const IEvent& evt, EventAggregator& aggregator, const EventPropagation& flags) override;
    bool Detach(const Detail::Registration& registration) noexcept override;

    [[nodiscard]] bool isTriggering() const noexcept { return _triggering > 0; }

    // Oldest first. A deque, because a handler may register into the group that is calling it, and that
    // must not move the entry whose handler is running.
    std::deque<HandlerSettings<T>> Items;

private:
    // A depth, not a flag: a handler may trigger its own event type again, and the inner walk must not
    // end the deferred removal the outer walk relies on.
    int _triggering = 0;
};

// A type of event known at run time, for triggering an event by its type alone.
class EventType final {
public:
    template <typename T>
    [[nodiscard]] static EventType Of() noexcept;

    [[nodiscard]] std::type_index Index() const noexcept { return std::type_index(*_type); }
    [[nodiscard]] std::string Name() const { return FullTypeName(*_type); }

private:
    friend class EventAggregator;
    using Factory = std::shared_ptr<const IEvent> (*)();
    using Dispatcher = void (*)(EventAggregator&, const IEvent&);

    EventType(const std::type_info& type, Factory create, Dispatcher dispatch) noexcept
        : _type(&type), _create(create), _dispatch(dispatch)
    {
    }

    const std::type_info* _type;
    // Both absent when the type cannot be made into an event.
    Factory _create;
    Dispatcher _dispatch;
};

// The typed publish/subscribe hub of a module context. Dispatch is synchronous: High handlers before
// Normal ones, the newest registration first within a level. Handlers are not guarded: an exception ends
// the dispatch and reaches the caller of Trigger. Main thread only; there is no locking.
class EventAggregator final {
public:
    EventAggregator() = default;
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;

    // Registering the same handler twice gives two registrations, each called.
    template <EventRecord T>
    void Register(EventHandler<T> handler, HandlerPriority priority = HandlerPriority::Normal,
        bool registerOnce = false);

    template <EventRecord T>
    void RegisterOnce(EventHandler<T> handler, HandlerPriority priority = HandlerPriority::Normal)
    {
        Register<T>(std::move(handler), priority, true);
    }

    // Removes the oldest registration equal to `handler` at each level. In a group that is dispatching it
    // is only marked: still called if the walk has not reached it, dropped once the walk is over.
    template <EventRecord T>
    void Unregister(const EventHandler<T>& handler);

    // Registers as Register does and hands back the registration's connection, which a component keeps
    // as a member so that its handler ends with it. A registration ended through its connection is
    // removed as Unregister removes it, but never called again, not even by a dispatch in progress:
    // a handler may destroy the listener of one that has not run yet. The aggregator may go first.
    template <EventRecord T>
    [[nodiscard]] Engine::Connection Connect(EventHandler<T> handler,
        HandlerPriority priority = HandlerPriority::Normal, bool registerOnce = false);

    template <EventRecord T>
    void Trigger(const T& evt);

    // Triggers the pooled default instance of the type; throws std::invalid_argument for a type that is
    // not a default-constructible event.
    void Trigger(const EventType& eventType);

    // The pooled default instance of the type, made on first use; null for a type that cannot be one.
    [[nodiscard]] const IEvent* GetEventInstance(const EventType& eventType);

    // For handlers: stop the current dispatch after the running level, or right after the running handler.
    // They apply to the dispatch in progress; each dispatch starts with both flags clear. Before the
    // first dispatch of the type they throw std::out_of_range.
    template <EventRecord T>
    void StopPropagation(const T& evt);
    template <EventRecord T>
    void StopPropagationImmediately(const T& evt);
    template <EventRecord T>
    [[nodiscard]] bool IsStoppedImmediatly(const T& evt) const;

    [[nodiscard]] std::int32_t GetNumberOfHandlers() const noexcept { return NumberOfHandlers; }

private:
    friend class Detail::Registration;
    using PriorityMap = std::map<std::int32_t, std::unique_ptr<IHandlers>>;

    template <EventRecord T>
    HandlerSettings<T>& Add(EventHandler<T> handler, HandlerPriority priority, bool registerOnce);
    EventPropagation& PropagationEntry(const std::type_info& type, const char* operation);
    void Disconnect(const Detail::Registration& registration) noexcept;

    std::unordered_map<std::type_index, PriorityMap> handlersDictionary;
    std::unordered_map<std::type_index, std::shared_ptr<const IEvent>> eventInstancePool;
    std::unordered_map<std::type_index, EventPropagation> propagationFlags;
    std::int32_t NumberOfHandlers = 0;
};

template <EventRecord T>
void Handlers<T>::Trigger(const IEvent& evt, EventAggregator& aggregator, const EventPropagation& flags)
{
    const T& typed = static_cast<const T&>(evt);
    ++_triggering;
    const Detail::ScopeExit done([this] {
        if (--_triggering == 0) {
            for (std::size_t i = Items.size(); i-- > 0;) {
                if (Items[i].disposed) {
                    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        }
    });
    // Nothing leaves Items while any walk of this group runs, and additions go to the end, so the indices
    // below stay on the entries that were present when this walk began.
    const std::size_t count = Items.size();
    for (std::size_t i = count; i-- > 0;) {
        HandlerSettings<T>& entry = Items[i];
        if (entry.registration && !entry.registration->Connected()) {
            continue;
        }
        entry.handler(typed);
        if (entry.invokeOnce) {
            aggregator.Unregister<T>(entry.handler);
        }
        if (flags.StoppedImmedialy) {
            break;
        }
    }
}

template <EventRecord T>
bool Handlers<T>::Detach(const Detail::Registration& registration) noexcept
{
    for (auto entry = Items.begin(); entry != Items.end(); ++entry) {
        if (entry->registration.get() != &registration) {
            continue;
        }
        if (entry->disposed) {
            return false;
        }
        if (isTriggering()) {
            entry->disposed = true;
        } else {
            Items.erase(entry);
        }
        return true;
    }
    return false;
}

template <typename T>
EventType EventType::Of() noexcept
{
    if constexpr (EventRecord<T> && std::default_initializable<T>) {
        return EventType(
            typeid(T), [] { return std::shared_ptr<const IEvent>(std::make_shared<const T>()); },
            [](EventAggregator& aggregator, const IEvent& evt) { aggregator.Trigger<T>(static_cast<const T&>(evt)); });
    } else {
        return EventType(typeid(T), nullptr, nullptr);
    }
}

template <EventRecord T>
HandlerSettings<T>& EventAggregator::Add(EventHandler<T> handler, HandlerPriority priority, bool registerOnce)
{
    PriorityMap& levels = handlersDictionary[std::type_index(typeid(T))];
    std::unique_ptr<IHandlers>& group = levels[static_cast<std::int32_t>(priority)];
    if (!group) {
        group = std::make_unique<Handlers<T>>();
    }
    auto& items = static_cast<Handlers<T>&>(*group).Items;
    items.push_back(HandlerSettings<T>{false, registerOnce, std::move(handler), nullptr});
    ++NumberOfHandlers;
    return items.back();
}

template <EventRecord T>
void EventAggregator::Register(EventHandler<T> handler, HandlerPriority priority, bool registerOnce)
{
    Add<T>(std::move(handler), priority, registerOnce);
}

template <EventRecord T>
Engine::Connection EventAggregator::Connect(EventHandler<T> handler, HandlerPriority priority, bool registerOnce)
{
    auto registration = std::make_shared<Detail::Registration>(*this, std::type_index(typeid(T)),
        static_cast<std::int32_t>(priority));
    Add<T>(std::move(handler), priority, registerOnce).registration = registration;
    return Engine::Connection(registration);
}

template <EventRecord T>
void EventAggregator::Unregister(const EventHandler<T>& handler)
{
    const auto found = handlersDictionary.find(std::type_index(typeid(T)));
    if (found == handlersDictionary.end()) {
        return;
    }
    for (auto& [level, group] : found->second) {
        auto& typed = static_cast<Handlers<T>&>(*group);
        for (auto entry = typed.Items.begin(); entry != typed.Items.end(); ++entry) {
            // An entry already marked is already removed as far as callers can tell; matching it again
            // would leave a live equal registration behind and count one removal twice.
            if (entry->disposed || !(entry->handler == handler)) {
                continue;
            }
            if (typed.isTriggering()) {
                entry->disposed = true;
            } else {
                typed.Items.erase(entry);
            }
            --NumberOfHandlers;
            break;
        }
    }
}

template <EventRecord T>
void EventAggregator::Trigger(const T& evt)
{
    const auto found = handlersDictionary.find(std::type_index(typeid(T)));
    if (found == handlersDictionary.end()) {
        return;
    }
    // A stop governs only the dispatch it was made in; an outer dispatch of the same type gets its own
    // flags back when this one ends.
    EventPropagation& flags = propagationFlags[std::type_index(typeid(T))];
    const EventPropagation outer = flags;
    flags = EventPropagation{};
    const Detail::ScopeExit restore([&flags, outer] { flags = outer; });

    // Groups are never removed and std::map keeps its iterators on insertion, so a level that a handler
    // creates during the walk is visited when its turn comes.
    PriorityMap& levels = found->second;
    for (auto level = levels.begin(); level != levels.end(); ++level) {
        // The flags live in a node map, so the reference stays good while handlers register new types.
        level->second->Trigger(evt, *this, flags);
        if (flags.Stopped) {
            break;
        }
    }
}

template <EventRecord T>
void EventAggregator::StopPropagation(const T& /*evt*/)
{
    EventPropagation& flags = PropagationEntry(typeid(T), "StopPropagation");
    flags.Stopped = true;
    flags.StoppedImmedialy = false;
}

template <EventRecord T>
void EventAggregator::StopPropagationImmediately(const T& /*evt*/)
{
    EventPropagation& flags = PropagationEntry(typeid(T), "StopPropagationImmediately");
    flags.Stopped = true;
    flags.StoppedImmedialy = true;
}

template <EventRecord T>
bool EventAggregator::IsStoppedImmediatly(const T& /*evt*/) const
{
    const auto found = propagationFlags.find(std::type_index(typeid(T)));
    return found != propagationFlags.end() && found->second.StoppedImmedialy;
}

} // namespace Corvane::Common
