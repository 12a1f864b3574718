#pragma once

#include "engine/core/Event.h"
#include "engine/net/WebClient.h"

#include <string>
#include <string_view>

namespace Engine {

// What a spreadsheet answer responds to. The service may answer other kinds of query than a whole-table
// fetch; a handler that asked for a table checks the kind before it reads the rows.
enum class SpreadsheetQueryKind { WholeTable, Rows, Other };

// One answer from the spreadsheet service. RowsJson is the "rows" array as compact JSON text, so each
// reader parses it into its own records.
struct SpreadsheetAnswer {
    SpreadsheetQueryKind QueryKind = SpreadsheetQueryKind::Other;
    std::string Message;
    std::string TableName;
    std::string RowsJson;
};

// Fetches whole tables from the spreadsheet web service: GET <serviceUrl>?table=<name>. The service
// answers with one JSON object:
//   {"kind": "table", "message": "ok", "table": "<name>", "rows": [ {...}, ... ]}
// "kind" is "table" for a whole-table fetch, "rows" for a row query; anything else reads as Other.
// Answers and errors are delivered on the main thread, inside the frame loop.
class SpreadsheetClient final {
public:
    SpreadsheetClient(WebClient& web, std::string serviceUrl);
    SpreadsheetClient(const SpreadsheetClient&) = delete;
    SpreadsheetClient& operator=(const SpreadsheetClient&) = delete;
    ~SpreadsheetClient();

    void RequestTable(const std::string& tableName);

    // Every answer goes to all handlers, whichever of them asked.
    Event<const SpreadsheetAnswer&> ResponseReceived;
    Event<const std::string&> ErrorReceived;

private:
    WebClient& _web;
    std::string _serviceUrl;
};

[[nodiscard]] std::string_view ToString(SpreadsheetQueryKind kind);

} // namespace Engine
