/*
 * Asks the spreadsheet service for a table and turns the reply into an event. RequestTable builds
 * the address and starts the request; its completion calls HandleAnswer, which rules out transport
 * errors and bad statuses before ReadAnswer examines the body. A failure reaches ErrorReceived
 * with the table's name in front, and a readable answer reaches ResponseReceived. Deferred work
 * looks the client up through _alive, which works as long as the client is destroyed on the thread
 * that runs the completions.
 */
#include "engine/services/SpreadsheetClient.h"

#include "engine/storage/OutsideText.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cctype>

namespace Engine {

namespace {

// Works on bytes, not characters, so one UTF-8 letter can become several escapes: "a b" gives
// "a%20b" and "é" gives "%C3%A9". The cast to unsigned char matters because isalnum is undefined
// for negative values.
std::string PercentEncode(std::string_view text)
{
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

} // namespace

std::string_view ToString(SpreadsheetQueryKind kind)
{
    switch (kind) {
    case SpreadsheetQueryKind::WholeTable: return "WholeTable";
    case SpreadsheetQueryKind::Other: return "Other";
    }
    return "Other";
}

SpreadsheetClient::SpreadsheetClient(WebClient& web, std::string serviceUrl, std::chrono::milliseconds timeout)
    : _web(web), _serviceUrl(std::move(serviceUrl)), _timeout(timeout)
{
}

std::string SpreadsheetClient::TableUrl(const std::string& tableName) const
{
    const char separator = _serviceUrl.find('?') == std::string::npos ? '?' : '&';
    return fmt::format("{}{}table={}", _serviceUrl, separator, PercentEncode(tableName));
}

void SpreadsheetClient::RequestTable(const std::string& tableName)
{
    const std::weak_ptr<SpreadsheetClient*> alive = _alive;
    if (_serviceUrl.empty()) {
        // Posted rather than raised here, so handlers hear of a missing address from the main
        // thread's loop, as they do of a failed request, and not from inside RequestTable.
        _web.MainThread().Post([alive, tableName] {
            if (const auto client = alive.lock()) {
                (*client)->ErrorReceived.Invoke(fmt::format(
                    "Table \"{}\": no spreadsheet service address is set (setting spreadsheetUrl)", tableName));
            }
        });
        return;
    }
    const WebRequest request = _web.GetText(TableUrl(tableName), {{"Accept", "application/json"}}, _timeout);
    request.OnCompleted([alive, tableName](const WebRequest& done) {
        if (const auto client = alive.lock()) {
            (*client)->HandleAnswer(tableName, done);
        }
    });
}

void SpreadsheetClient::HandleAnswer(const std::string& tableName, const WebRequest& request)
{
    const auto fail = [&](std::string_view reason) {
        ErrorReceived.Invoke(fmt::format("Table \"{}\": {}", tableName, reason));
    };
    if (!request.Error().empty()) {
        fail(request.Error());
        return;
    }
    // A 204 with an empty body passes this check and is turned down by ReadAnswer, since empty
    // text is no JSON object.
    if (request.ResponseCode() < 200 || request.ResponseCode() > 299) {
        fail(fmt::format("the service answered with HTTP status {}", request.ResponseCode()));
        return;
    }
    SpreadsheetReading reading = ReadAnswer(tableName, request.Text());
    if (!reading.Answer) {
        fail(reading.Error);
        return;
    }
    ResponseReceived.Invoke(*reading.Answer);
}

SpreadsheetReading SpreadsheetClient::ReadAnswer(const std::string& tableName, std::string_view body)
{
    SpreadsheetReading reading;
    // The nesting check reads the raw text, so it must come before the parser. Its exception ends
    // here as an Error text and does not reach the caller.
    try {
        Storage::RequireJsonNesting(body);
    } catch (const std::exception& error) {
        reading.Error = std::string("the answer is refused: ") + error.what();
        return reading;
    }
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object either, so the next check covers both cases.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) {
        reading.Error = "the answer is not a JSON object";
        return reading;
    }
    const auto kind = json.find("kind");
    if (kind == json.end() || !kind->is_string()) {
        reading.Error = "the answer has no \"kind\"";
        return reading;
    }

    SpreadsheetAnswer answer;
    answer.QueryKind = kind->get<std::string>() == "table" ? SpreadsheetQueryKind::WholeTable
                                                           : SpreadsheetQueryKind::Other;
    // A message of the wrong type does not spoil the answer: the number 5 becomes "(a message that
    // is number)".
    if (const auto message = json.find("message"); message != json.end()) {
        answer.Message = message->is_string() ? message->get<std::string>()
                                              : std::string("(a message that is ") + message->type_name() + ")";
    }
    const auto table = json.find("table");
    answer.TableName = table != json.end() && table->is_string() ? table->get<std::string>() : tableName;
    const auto rows = json.find("rows");
    if (answer.QueryKind == SpreadsheetQueryKind::WholeTable && (rows == json.end() || !rows->is_array())) {
        reading.Error = "the answer's \"rows\" is not an array";
        return reading;
    }
    answer.RowsJson = rows != json.end() ? rows->dump() : "[]";
    reading.Answer = std::move(answer);
    return reading;
}

} // namespace Engine
