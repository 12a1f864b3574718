#pragma once

#include "engine/core/Event.h"
#include "engine/net/WebClient.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What a spreadsheet answer responds to. The service may answer other queries than a whole-table fetch;
// a reader that asked for a table checks the kind before it reads the rows.
enum class SpreadsheetQueryKind { WholeTable, Other };

// One answer of the spreadsheet service. RowsJson is the answer's "rows" as compact JSON text (for a
// whole table, an array of row objects), so each reader parses it into its own records.
struct SpreadsheetAnswer {
    SpreadsheetQueryKind QueryKind = SpreadsheetQueryKind::Other;
    std::string Message;
    std::string TableName;
    std::string RowsJson;
};

// What the body of one answer means: the answer, or the reason it is none.
struct SpreadsheetReading {
    std::optional<SpreadsheetAnswer> Answer;
    std::string Error;
};

// Fetches whole tables from the spreadsheet web service with GET <serviceUrl>?table=<name> (the name
// percent-encoded; "&table=" when the address already has a query). The service answers with status 2xx
// and one JSON object:
//
//   {"kind": "table", "message": "ok", "table": "stage", "rows": [ {"id": 1, ...}, ... ]}
//
//   "kind"     text, required: "table" for a whole-table fetch; any other text is SpreadsheetQueryKind::Other
//   "message"  text, optional: a note of the service, carried as Message
//   "table"    text, optional: the table answered; the requested name when absent
//   "rows"     for "table" an array, required; for other kinds any JSON value, "[]" when absent
//
// Every well-formed answer goes to ResponseReceived, whichever caller asked; transport failures, error
// statuses and malformed answers go to ErrorReceived with a text naming the table. Both run on the main
// thread, inside the frame loop. A request still running when the client is destroyed reports nothing.
class SpreadsheetClient final {
public:
    // Long enough for any service that is answering at all; a service that stays silent ends in an error
    // rather than in a connection held for ever.
    static constexpr std::chrono::milliseconds DefaultTimeout = std::chrono::minutes(2);

    SpreadsheetClient(WebClient& web, std::string serviceUrl, std::chrono::milliseconds timeout = DefaultTimeout);
    SpreadsheetClient(const SpreadsheetClient&) = delete;
    SpreadsheetClient& operator=(const SpreadsheetClient&) = delete;
    ~SpreadsheetClient() = default;

    void RequestTable(const std::string& tableName);

    // The address RequestTable asks for tableName.
    [[nodiscard]] std::string TableUrl(const std::string& tableName) const;

    // Reads the body of a 2xx answer to the request for tableName. Nothing of the body goes into the
    // error text: the body is the service's, of any size and shape.
    [[nodiscard]] static SpreadsheetReading ReadAnswer(const std::string& tableName, std::string_view body);

    // Every answer goes to all handlers.
    Event<const SpreadsheetAnswer&> ResponseReceived;
    Event<const std::string&> ErrorReceived;

private:
    void HandleAnswer(const std::string& tableName, const WebRequest& request);

    WebClient& _web;
    std::string _serviceUrl;
    std::chrono::milliseconds _timeout;
    // Completions hold it weakly: once the client has gone they find it expired and report nothing.
    std::shared_ptr<SpreadsheetClient*> _alive = std::make_shared<SpreadsheetClient*>(this);
};

[[nodiscard]] std::string_view ToString(SpreadsheetQueryKind kind);

} // namespace Engine
