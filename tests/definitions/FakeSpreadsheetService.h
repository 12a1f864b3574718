/*
 * Stands in for the table service in tests: requests are only written down, and nothing is
 * answered until the test calls Answer or Fail, which raise the same events that the interface
 * hands out to subscribers.
 */
#pragma once

#include "definitions/ISpreadsheetService.h"

#include <string>
#include <vector>

namespace TestSupport {

// Records what is asked and lets the test answer when it likes.
class FakeSpreadsheetService final : public Corvane::Definitions::ISpreadsheetService {
public:
    void RequestTable(const std::string& tableName) override { Requested.push_back(tableName); }
    Engine::Event<const Engine::SpreadsheetAnswer&>& ResponseReceived() override { return Responses; }
    Engine::Event<const std::string&>& ErrorReceived() override { return Errors; }

    void Answer(const std::string& table, const std::string& rowsJson,
        Engine::SpreadsheetQueryKind kind = Engine::SpreadsheetQueryKind::WholeTable)
    {
        Responses.Invoke(Engine::SpreadsheetAnswer{kind, "fetched " + table, table, rowsJson});
    }

    void Fail(const std::string& error) { Errors.Invoke(error); }

    // Holds the requested tables in order, repeats included, so its size shows how often a load
    // has asked.
    std::vector<std::string> Requested;
    Engine::Event<const Engine::SpreadsheetAnswer&> Responses;
    Engine::Event<const std::string&> Errors;
};

} // namespace TestSupport
