#pragma once

#include "app/EventAggregator.h"
#include "app/IEvent.h"
#include "app/IEventLog.h"

#include <memory>
#include <vector>

namespace Corvane::Common {

// Collects the log entries that arrive as SaveLogRequestedEvent on one aggregator until they are taken.
// The aggregator must outlive the logger, which unregisters itself when disposed or destroyed.
class EventsLogger final {
public:
    struct SaveLogRequestedEvent final : IEvent {
        std::shared_ptr<const IEventLog> LogEvent;
    };

    explicit EventsLogger(EventAggregator& eventAggregator);
    ~EventsLogger();
    EventsLogger(const EventsLogger&) = delete;
    EventsLogger& operator=(const EventsLogger&) = delete;

    void OnSaveLogRequested(SaveLogRequestedEvent evt);

    // The entries so far; the logger starts a new empty list.
    [[nodiscard]] std::vector<std::shared_ptr<const IEventLog>> ClearAndReturnLog();

    // Stops listening; later calls do nothing. The destructor disposes too.
    void Dispose();

private:
    std::vector<std::shared_ptr<const IEventLog>> _eventLogs;
    EventAggregator* _eventAggregator;
};

} // namespace Corvane::Common
