/*
 * Holds the parts of event dispatch that need no event type at compile time. Ending a connection
 * goes from the registration through its slot and level to the owning group. Triggering by
 * run-time type fetches a pooled instance, then enters the typed dispatch.
 */
#include "app/EventAggregator.h"

#include <atomic>

namespace Corvane::Common {

void Detail::Registration::Disconnect() noexcept
{
    if (!_connected) {
        return;
    }
    // Cleared before the call below, which may destroy this registration along with its entry; a
    // running walk also skips the entry once this is false.
    _connected = false;
    _aggregator->Disconnect(*this);
}

std::size_t Detail::NextEventTypeSlot() noexcept
{
    static std::atomic<std::size_t> next{0};
    // Relaxed order suffices, since only uniqueness matters: successive calls return 0, 1, 2.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void EventAggregator::Disconnect(const Detail::Registration& registration) noexcept
{
    if (registration.TypeSlot() >= handlersDictionary.size() || !handlersDictionary[registration.TypeSlot()]) {
        return;
    }
    IHandlers* group = handlersDictionary[registration.TypeSlot()]->FindGroup(registration.Level());
    // Detach returns false for an entry Unregister already marked and counted, so the total drops
    // once.
    if (group != nullptr && group->Detach(registration)) {
        --NumberOfHandlers;
    }
}

void EventAggregator::ThrowNotDispatched(const std::type_info& type, const char* operation)
{
    throw std::out_of_range(std::string(operation) + ": no " + FullTypeName(type)
        + " has been triggered yet; call it from a handler of the event it stops");
}

const IEvent* EventAggregator::GetEventInstance(const EventType& eventType)
{
    if (eventType._create == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const IEvent>& instance = eventInstancePool[eventType.Index()];
    if (!instance) {
        instance = eventType._create();
    }
    return instance.get();
}

void EventAggregator::Trigger(const EventType& eventType)
{
    const IEvent* instance = GetEventInstance(eventType);
    if (instance == nullptr) {
        throw std::invalid_argument("Trigger: " + eventType.Name()
            + " is not an event type with a default constructor, so there is no event to send");
    }
    eventType._dispatch(*this, *instance);
}

} // namespace Corvane::Common
