#include "app/EventAggregator.h"

namespace Corvane::Common {

void Detail::Registration::Disconnect() noexcept
{
    if (!_connected) {
        return;
    }
    _connected = false;
    _aggregator->Disconnect(*this);
}

void EventAggregator::Disconnect(const Detail::Registration& registration) noexcept
{
    const auto found = handlersDictionary.find(registration.Type());
    if (found == handlersDictionary.end()) {
        return;
    }
    const auto level = found->second.find(registration.Level());
    if (level != found->second.end() && level->second->Detach(registration)) {
        --NumberOfHandlers;
    }
}

EventPropagation& EventAggregator::PropagationEntry(const std::type_info& type, const char* operation)
{
    const auto found = propagationFlags.find(std::type_index(type));
    if (found == propagationFlags.end()) {
        throw std::out_of_range(std::string(operation) + ": no " + FullTypeName(type)
            + " has been triggered yet; call it from a handler of the event it stops");
    }
    return found->second;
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
