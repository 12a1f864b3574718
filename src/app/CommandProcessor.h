#pragma once

#include "app/ICommand.h"
#include "app/ICommandInputData.h"
#include "app/ICommandOutputData.h"
#include "app/INetworkCommandProcessor.h"
#include "app/TypeName.h"
#include "logging/Log.h"

#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace Corvane::Common {

// CommandProcessor<> is the processor as its users see it, whatever its context; CommandProcessor<T>
// runs the commands of contexts of type T.
template <typename T = void>
class CommandProcessor;

template <>
class CommandProcessor<void> {
public:
    virtual ~CommandProcessor() = default;
    CommandProcessor(const CommandProcessor&) = delete;
    CommandProcessor& operator=(const CommandProcessor&) = delete;

    void InjectNetworkProcessor(std::unique_ptr<INetworkCommandProcessor> networkCommandProcessor) noexcept
    {
        _networkCommandProcessor = std::move(networkCommandProcessor);
    }

    virtual void Process(const ICommandInputData& inputData, bool sendAsap) = 0;

protected:
    CommandProcessor() = default;

    std::unique_ptr<INetworkCommandProcessor> _networkCommandProcessor;
};

template <typename T>
class CommandProcessor final : public CommandProcessor<void> {
public:
    // The context outlives its processor: contexts own theirs.
    explicit CommandProcessor(T& context) : _context(context) {}

    // Runs C for inputs of exactly type D, replacing the command D had.
    template <typename D, typename C>
    requires std::derived_from<D, ICommandInputData> && std::derived_from<C,
        ICommand<T>> && std::default_initializable<C>
    void AddCommand() { _commandMap.insert_or_assign(std::type_index(typeid(D)), std::make_shared<C>()); }

    // An input without a command is logged as a warning and ignored. Errors of the command reach the caller.
    void Process(const ICommandInputData& inputData, bool sendAsap) override
    {
        const std::type_info& inputType = typeid(inputData);
        const auto found = _commandMap.find(std::type_index(inputType));
        if (found == _commandMap.end()) {
            Libraries::Logging::Log::Warning("Unknown command: " + FullTypeName(inputType));
            return;
        }
        // Held for the call, so a command that replaces itself through AddCommand keeps running.
        const std::shared_ptr<ICommand<T>> command = found->second;
        const std::unique_ptr<ICommandOutputData> output = command->Execute(_context, inputData);
        if (!_networkCommandProcessor) {
            return;
        }
        if (output) {
            _networkCommandProcessor->Process(inputData, *output, sendAsap);
        } else {
            Libraries::Logging::Log::Debug("Execute command failed : " + FullTypeName(inputType));
        }
    }

private:
    T& _context;
    std::unordered_map<std::type_index, std::shared_ptr<ICommand<T>>> _commandMap;
};

} // namespace Corvane::Common
