#pragma once

#include "app/CommandProcessor.h"
#include "app/EventAggregator.h"

namespace Game::Model {

// What model code sees of the game model context: its aggregator and its command processor.
class IGameModelContext {
public:
    virtual ~IGameModelContext() = default;
    [[nodiscard]] virtual Corvane::Common::EventAggregator& GetEventAggregator() = 0;
    [[nodiscard]] virtual Corvane::Common::CommandProcessor<>& GetCommandProcessor() = 0;
};

} // namespace Game::Model
