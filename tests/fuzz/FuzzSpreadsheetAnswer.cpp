// An answer of the spreadsheet service: read by the client, then taken in by the definitions as a table.

#include "FuzzSupport.h"

#include "definitions/DefinitionsFactory.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/SpreadsheetClient.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = FuzzSupport::Quiet();
    (void)quiet;
    // No try block surrounds this call: refused text has to come back as a reading without an
    // Answer, and an exception would end the fuzzer.
    const auto reading = Engine::SpreadsheetClient::ReadAnswer("stage", FuzzSupport::Text(data, size));
    if (!reading.Answer) {
        return 0;
    }
    const Engine::SpreadsheetAnswer& answer = *reading.Answer;
    // With exceptions switched off, parse returns a discarded value for bad JSON. That is no array
    // either, so rows that cannot be parsed fail here too.
    if (answer.QueryKind == Engine::SpreadsheetQueryKind::WholeTable
        && !nlohmann::json::parse(answer.RowsJson, nullptr, false).is_array()) {
        FuzzSupport::Broken("a whole-table answer hands on rows that are no array");
    }
    static const Engine::ResourceStore nothingPackaged(std::filesystem::path("/nonexistent"));
    Corvane::Definitions::IdleSpreadsheetService service;
    Corvane::Definitions::DefinitionsFactory factory(nothingPackaged, service);
    // CallDrive comes first, so the factory has made its call before the answer arrives.
    factory.CallDrive();
    try {
        factory.HandleDriveResponse(answer);
    } catch (const std::exception&) {
    }
    return 0;
}
