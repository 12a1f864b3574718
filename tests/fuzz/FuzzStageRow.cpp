// The split of one stage row's columnJoin into its cells, and the grid objects made of them.

#include "FuzzSupport.h"

#include "definitions/GridObjectFactory.h"
#include "definitions/StageRow.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = FuzzSupport::Quiet();
    (void)quiet;
    Corvane::Definitions::StageRow row;
    row.columnJoin = std::string(FuzzSupport::Text(data, size));
    const auto& cells = row.GetColumns();
    // Every separator makes one more cell, and the cells joined again are the text.
    const auto separators = static_cast<std::size_t>(std::count(row.columnJoin->begin(), row.columnJoin->end(), ';'));
    // For "a;;b" there are two separators and three cells, the middle one empty. An empty text has
    // no separator and must still give one empty cell.
    if (cells.size() != separators + 1 || row.columnCount != static_cast<std::int32_t>(cells.size())) {
        FuzzSupport::Broken("the cell count is not the separator count plus one");
    }
    std::string joined;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        joined += (i > 0 ? ";" : "") + cells[i];
    }
    if (joined != *row.columnJoin) {
        FuzzSupport::Broken("the cells do not join back to the row");
    }
    const Corvane::Definitions::GridObjectFactory factory;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        // An empty cell names no object, so the factory is not asked for one.
        if (cells[c].empty()) {
            continue;
        }
        try {
            const auto object = factory.Create(cells[c], 0, static_cast<std::int32_t>(c));
            // Create and IsKnownType must agree in both directions: an object made needs a known
            // code and must report that same code, and a refusal is right only for an unknown one.
            // An exception other than std::invalid_argument leaves the function and counts as a
            // crash.
            if (!Corvane::Definitions::GridObjectFactory::IsKnownType(cells[c]) || object->TypeConst() != cells[c]) {
                FuzzSupport::Broken("the factory made an object of another code");
            }
        } catch (const std::invalid_argument&) {
            if (Corvane::Definitions::GridObjectFactory::IsKnownType(cells[c])) {
                FuzzSupport::Broken("the factory refused a known code");
            }
        }
    }
    return 0;
}
