// The "stage" table, packaged or answered by the spreadsheet service.

#include "FuzzTable.h"

#include "definitions/PlainStageRows.h"
#include "definitions/RecordJson.h"

#include <cstdlib>

namespace {

// Whenever the rows are read straight from the text, the JSON tree must take the same text and give
// the same rows: the direct reading may leave text to the tree, never read it otherwise.
void ExpectTheTreesRows(std::string_view text)
{
    std::optional<std::vector<Corvane::Definitions::StageRow>> plain;
    try {
        plain = Corvane::Definitions::ReadPlainStageRows(text);
    } catch (const std::exception&) {
        return;
    }
    if (!plain) {
        return;
    }
    const Corvane::Definitions::RecordJson tree = Corvane::Definitions::ParseRecordJson(text);
    if (!tree.is_array() || tree.size() != plain->size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < plain->size(); ++i) {
        const auto row = tree[i].get<Corvane::Definitions::StageRow>();
        const auto& read = (*plain)[i];
        if (row.id != read.id || row.minLevel != read.minLevel || row.maxLevel != read.maxLevel
            || row.columnJoin != read.columnJoin) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = FuzzSupport::Text(data, size);
    ExpectTheTreesRows(text);
    FuzzSupport::FuzzTable(1, text,
        [](std::string_view table) { (void)Corvane::Definitions::DefinitionsFactory::ReadStageTable(table); });
    return 0;
}
