#pragma once

#include "engine/core/Event.h"
#include "engine/services/SpreadsheetClient.h"

#include <string>

namespace Corvane::Definitions {

// What the definitions need of the spreadsheet service: ask for a whole table, and hear every answer and
// every failure (a text naming the table and the reason).
// Tests put a fake behind it; the game puts the platform's client (SpreadsheetService).
class ISpreadsheetService {
public:
    virtual ~ISpreadsheetService() = default;
    virtual void RequestTable(const std::string& tableName) = 0;
    [[nodiscard]] virtual Engine::Event<const Engine::SpreadsheetAnswer&>& ResponseReceived() = 0;
    [[nodiscard]] virtual Engine::Event<const std::string&>& ErrorReceived() = 0;
};

// A service that asks nobody and never answers, for loaders that read only the packaged tables.
class IdleSpreadsheetService final : public ISpreadsheetService {
public:
    void RequestTable(const std::string& /*tableName*/) override {}
    [[nodiscard]] Engine::Event<const Engine::SpreadsheetAnswer&>& ResponseReceived() override { return _responses; }
    [[nodiscard]] Engine::Event<const std::string&>& ErrorReceived() override { return _errors; }

private:
    Engine::Event<const Engine::SpreadsheetAnswer&> _responses;
    Engine::Event<const std::string&> _errors;
};

// The platform's spreadsheet client behind that view.
class SpreadsheetService final : public ISpreadsheetService {
public:
    explicit SpreadsheetService(Engine::SpreadsheetClient& client) noexcept : _client(client) {}

    void RequestTable(const std::string& tableName) override { _client.RequestTable(tableName); }
    [[nodiscard]] Engine::Event<const Engine::SpreadsheetAnswer&>& ResponseReceived() override
    {
        return _client.ResponseReceived;
    }
    [[nodiscard]] Engine::Event<const std::string&>& ErrorReceived() override { return _client.ErrorReceived; }

private:
    Engine::SpreadsheetClient& _client;
};

} // namespace Corvane::Definitions
