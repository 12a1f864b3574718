/*
 * Registers for log requests on construction, keeps the entries in arrival order and hands the
 * whole list over on request.
 */
#include "app/EventsLogger.h"

#include <utility>

namespace Corvane::Common {

EventsLogger::EventsLogger(EventAggregator& eventAggregator) : _eventAggregator(&eventAggregator)
{
    _eventAggregator->Register<SaveLogRequestedEvent>(
        EventHandler<SaveLogRequestedEvent>::Bind<&EventsLogger::OnSaveLogRequested>(this), HandlerPriority::Normal,
        false);
}

EventsLogger::~EventsLogger() { Dispose(); }

void EventsLogger::OnSaveLogRequested(SaveLogRequestedEvent evt) { _eventLogs.push_back(std::move(evt.LogEvent)); }

std::vector<std::shared_ptr<const IEventLog>> EventsLogger::ClearAndReturnLog()
{
    std::vector<std::shared_ptr<const IEventLog>> logs = std::move(_eventLogs);
    // A moved-from vector has no guaranteed content, so this assignment makes the next batch start
    // empty.
    _eventLogs = {};
    return logs;
}

void EventsLogger::Dispose()
{
    if (_eventAggregator == nullptr) {
        return;
    }
    _eventAggregator->Unregister<SaveLogRequestedEvent>(
        EventHandler<SaveLogRequestedEvent>::Bind<&EventsLogger::OnSaveLogRequested>(this));
    // Null marks the logger as disposed, so the destructor does not unregister again after an
    // explicit Dispose.
    _eventAggregator = nullptr;
}

} // namespace Corvane::Common
