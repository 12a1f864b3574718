#pragma once

#include "app/EventHandler.h"
#include "app/HandlerPriority.h"
#include "app/IEvent.h"
#include "app/TypeName.h"
#include "engine/core/Connection.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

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
    Registration(EventAggregator& aggregator, std::size_t typeSlot, std::int32_t level) noexcept
        : _aggregator(&aggregator), _typeSlot(typeSlot), _level(level)
    {
    }
    // Only the aggregator's entry owns a registration, so while one is alive its aggregator is too.
    void Disconnect() noexcept override;

    [[nodiscard]] std::size_t TypeSlot() const noexcept { return _typeSlot; }
    [[nodiscard]] std::int32_t Level() const noexcept { return _level; }

private:
    EventAggregator* _aggregator;
    std::size_t _typeSlot;
    std::int32_t _level;
};

// A small number for each event type, handed out on first use: the aggregator finds a type's handlers
// by indexing, where a map by type would hash on every dispatch.
[[nodiscard]] std::size_t NextEventTypeSlot() noexcept;

template <typename T>
[[nodiscard]] std::size_t EventTypeSlot() noexcept
{
    static const std::size_t slot = NextEventTypeSlot();
    return slot;
}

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
    // Takes the registration of a connection out; false when it was already removed.
    virtual bool Detach(const Detail::Registration& registration) noexcept = 0;
};

template <EventRecord T>
class Handlers final : public IHandlers {
public:
    // Calls the registrations present when the walk starts, newest first. Entries removed meanwhile are
    // only marked, and dropped when the walk is over, also when a handler throws. `flags` are the
    // running dispatch's own, read after every handler.
    void Trigger(const T& evt, EventAggregator& aggregator, const EventPropagation& flags);
    bool Detach(const Detail::Registration& registration) noexcept override;
    // Marks or removes the entry; false when it is marked already.
    bool Remove(std::size_t index) noexcept;

    [[nodiscard]] bool isTriggering() const noexcept { return _triggering > 0; }

    // Oldest first. Each entry has a place of its own, because a handler may register into the group
    // that is calling it, and that must not move the entry whose handler is running.
    std::vector<std::unique_ptr<HandlerSettings<T>>> Items;

private:
    // A depth, not a flag: a handler may trigger its own event type again, and the inner walk must not
    // end the deferred removal the outer walk relies on.
    int _triggering = 0;
    std::size_t _marked = 0;
};

// Everything the aggregator keeps for one event type.
class IEventTypeEntry {
public:
    virtual ~IEventTypeEntry() = default;
    [[nodiscard]] virtual IHandlers* FindGroup(std::int32_t level) noexcept = 0;
    // The flags of the dispatch in progress; there are none before the type's first dispatch.
    EventPropagation flags;
    bool dispatched = false;
};

template <EventRecord T>
class EventTypeEntry final : public IEventTypeEntry {
public:
    [[nodiscard]] IHandlers* FindGroup(std::int32_t level) noexcept override
    {
        for (auto& [value, group] : levels) {
            if (value == level) {
                return group.get();
            }
        }
        return nullptr;
    }
    Handlers<T>& Group(std::int32_t level);

    // By ascending level. Groups are created on first registration and never removed.
    std::vector<std::pair<std::int32_t, std::unique_ptr<Handlers<T>>>> levels;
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

    template <EventRecord T>
    HandlerSettings<T>& Add(EventHandler<T> handler, HandlerPriority priority, bool registerOnce);
    template <EventRecord T>
    [[nodiscard]] EventTypeEntry<T>* FindEntry() const noexcept;
    template <EventRecord T>
    EventPropagation& PropagationEntry(const char* operation);
    [[noreturn]] static void ThrowNotDispatched(const std::type_info& type, const char* operation);
    void Disconnect(const Detail::Registration& registration) noexcept;

    // By event type slot; empty until the type's first registration.
    std::vector<std::unique_ptr<IEventTypeEntry>> handlersDictionary;
    std::unordered_map<std::type_index, std::shared_ptr<const IEvent>> eventInstancePool;
    std::int32_t NumberOfHandlers = 0;
};

template <EventRecord T>
void Handlers<T>::Trigger(const T& evt, EventAggregator& aggregator, const EventPropagation& flags)
{
    ++_triggering;
    const Detail::ScopeExit done([this] {
        if (--_triggering == 0 && _marked > 0) {
            std::erase_if(Items, [](const auto& entry) { return entry->disposed; });
            _marked = 0;
        }
    });
    // Nothing leaves Items while any walk of this group runs, and additions go to the end, so the indices
    // below stay on the entries that were present when this walk began.
    const std::size_t count = Items.size();
    for (std::size_t i = count; i-- > 0;) {
        HandlerSettings<T>& entry = *Items[i];
        if (entry.registration && !entry.registration->Connected()) {
            continue;
        }
        entry.handler(evt);
        if (entry.invokeOnce) {
            aggregator.Unregister<T>(entry.handler);
        }
        if (flags.StoppedImmedialy) {
            break;
        }
    }
}

template <EventRecord T>
bool Handlers<T>::Remove(std::size_t index) noexcept
{
    HandlerSettings<T>& entry = *Items[index];
    if (entry.disposed) {
        return false;
    }
    if (isTriggering()) {
        entry.disposed = true;
        ++_marked;
    } else {
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

template <EventRecord T>
bool Handlers<T>::Detach(const Detail::Registration& registration) noexcept
{
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i]->registration.get() == &registration) {
            return Remove(i);
        }
    }
    return false;
}

template <EventRecord T>
Handlers<T>& EventTypeEntry<T>::Group(std::int32_t level)
{
    auto place = levels.begin();
    while (place != levels.end() && place->first < level) {
        ++place;
    }
    if (place == levels.end() || place->first != level) {
        place = levels.emplace(place, level, std::make_unique<Handlers<T>>());
    }
    return *place->second;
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
EventTypeEntry<T>* EventAggregator::FindEntry() const noexcept
{
    const std::size_t slot = Detail::EventTypeSlot<T>();
    if (slot >= handlersDictionary.size()) {
        return nullptr;
    }
    return static_cast<EventTypeEntry<T>*>(handlersDictionary[slot].get());
}

template <EventRecord T>
HandlerSettings<T>& EventAggregator::Add(EventHandler<T> handler, HandlerPriority priority, bool registerOnce)
{
    const std::size_t slot = Detail::EventTypeSlot<T>();
    if (slot >= handlersDictionary.size()) {
        handlersDictionary.resize(slot + 1);
    }
    if (!handlersDictionary[slot]) {
        handlersDictionary[slot] = std::make_unique<EventTypeEntry<T>>();
    }
    auto& entry = static_cast<EventTypeEntry<T>&>(*handlersDictionary[slot]);
    auto& items = entry.Group(static_cast<std::int32_t>(priority)).Items;
    items.push_back(
        std::make_unique<HandlerSettings<T>>(HandlerSettings<T>{false, registerOnce, std::move(handler), nullptr}));
    ++NumberOfHandlers;
    return *items.back();
}

template <EventRecord T>
void EventAggregator::Register(EventHandler<T> handler, HandlerPriority priority, bool registerOnce)
{
    Add<T>(std::move(handler), priority, registerOnce);
}

template <EventRecord T>
Engine::Connection EventAggregator::Connect(EventHandler<T> handler, HandlerPriority priority, bool registerOnce)
{
    auto registration = std::make_shared<Detail::Registration>(*this, Detail::EventTypeSlot<T>(),
        static_cast<std::int32_t>(priority));
    Add<T>(std::move(handler), priority, registerOnce).registration = registration;
    return Engine::Connection(registration);
}

template <EventRecord T>
void EventAggregator::Unregister(const EventHandler<T>& handler)
{
    EventTypeEntry<T>* entry = FindEntry<T>();
    if (entry == nullptr) {
        return;
    }
    for (auto& [level, group] : entry->levels) {
        auto& items = group->Items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An entry already marked is already removed as far as callers can tell; matching it again
            // would leave a live equal registration behind and count one removal twice.
            if (items[i]->disposed || !(items[i]->handler == handler)) {
                continue;
            }
            group->Remove(i);
            --NumberOfHandlers;
            break;
        }
    }
}

template <EventRecord T>
void EventAggregator::Trigger(const T& evt)
{
    EventTypeEntry<T>* entry = FindEntry<T>();
    if (entry == nullptr) {
        return;
    }
    // A stop governs only the dispatch it was made in; an outer dispatch of the same type gets its own
    // flags back when this one ends.
    entry->dispatched = true;
    EventPropagation& flags = entry->flags;
    const EventPropagation outer = flags;
    flags = EventPropagation{};
    const Detail::ScopeExit restore([&flags, outer] { flags = outer; });

    // Groups are never removed, so a level that a handler creates during the walk only moves the running
    // one further on, and is visited when its turn comes.
    auto& levels = entry->levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::int32_t level = levels[i].first;
        levels[i].second->Trigger(evt, *this, flags);
        if (flags.Stopped) {
            break;
        }
        while (levels[i].first != level) {
            ++i;
        }
    }
}

template <EventRecord T>
EventPropagation& EventAggregator::PropagationEntry(const char* operation)
{
    EventTypeEntry<T>* entry = FindEntry<T>();
    if (entry == nullptr || !entry->dispatched) {
        ThrowNotDispatched(typeid(T), operation);
    }
    return entry->flags;
}

template <EventRecord T>
void EventAggregator::StopPropagation(const T& /*evt*/)
{
    EventPropagation& flags = PropagationEntry<T>("StopPropagation");
    flags.Stopped = true;
    flags.StoppedImmedialy = false;
}

template <EventRecord T>
void EventAggregator::StopPropagationImmediately(const T& /*evt*/)
{
    EventPropagation& flags = PropagationEntry<T>("StopPropagationImmediately");
    flags.Stopped = true;
    flags.StoppedImmedialy = true;
}

template <EventRecord T>
bool EventAggregator::IsStoppedImmediatly(const T& /*evt*/) const
{
    const EventTypeEntry<T>* entry = FindEntry<T>();
    return entry != nullptr && entry->dispatched && entry->flags.StoppedImmedialy;
}

} // namespace Corvane::Common
