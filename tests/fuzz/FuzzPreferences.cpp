// The preference store's file.

#include "FuzzSupport.h"

#include "engine/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = FuzzSupport::Quiet();
    (void)quiet;
    nlohmann::ordered_json values;
    try {
        values = Engine::Storage::PreferenceStore::ParseValues(FuzzSupport::Text(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    // What the store writes back must read as the same values.
    const std::string written = values.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    try {
        // An ordered_json keeps its keys in insertion order, so comparing dumps catches a changed
        // key order as well as a changed value. Plain dump() throws on bytes that are not UTF-8,
        // where the dump above replaces them; that exception ends in the catch below.
        if (Engine::Storage::PreferenceStore::ParseValues(written).dump() != values.dump()) {
            FuzzSupport::Broken("the values written do not read back the same");
        }
    } catch (const std::exception&) {
        FuzzSupport::Broken("the values written cannot be read back");
    }
    return 0;
}
