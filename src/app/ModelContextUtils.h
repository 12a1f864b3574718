#pragma once

#include "app/EventAggregator.h"
#include "app/EventHandler.h"
#include "app/HandlerPriority.h"
#include "app/ICommandInputData.h"
#include "app/IEvent.h"
#include "app/IGameModelContext.h"

namespace Utils {

class ModelContextUtils final {
public:
    ModelContextUtils() = delete;

    // Runs the command for `inputData` while `onConfirmEvent` listens for T on the context's aggregator,
    // so it hears exactly the T events the command publishes during the call. The handler is removed
    // again also when the command throws; the error then goes on to the caller.
    template <Corvane::Common::EventRecord T>
    static void ProcessCommand(Game::Model::IGameModelContext& context,
        const Corvane::Common::ICommandInputData& inputData, const Corvane::Common::EventHandler<T>& onConfirmEvent)
    {
        Corvane::Common::EventAggregator& aggregator = context.GetEventAggregator();
        aggregator.Register<T>(onConfirmEvent, Corvane::Common::HandlerPriority::Normal, false);
        try {
            context.GetCommandProcessor().Process(inputData, false);
        } catch (...) {
            aggregator.Unregister<T>(onConfirmEvent);
            throw;
        }
        aggregator.Unregister<T>(onConfirmEvent);
    }
};

} // namespace Utils
