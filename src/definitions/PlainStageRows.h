#pragma once

#include "definitions/StageRow.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Corvane::Definitions {

// The rows of a stage table read straight from its text, without building the JSON tree first, when
// the text is plainly a stage table: a JSON array of objects whose "id", "minLevel" and "maxLevel" are
// 32-bit integers or null and whose "columnJoin" is a string or null; other members may hold anything.
// The rows are those the tree reader would read. For any other text the answer is nothing, and the tree
// reader, which words every error, has to read it. Text nested too deep raises the error
// ParseRecordJson raises for it.
[[nodiscard]] std::optional<std::vector<StageRow>> ReadPlainStageRows(std::string_view rowsJson);

} // namespace Corvane::Definitions
