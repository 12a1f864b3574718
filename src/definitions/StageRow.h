#pragma once

#include "definitions/RecordJson.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Definitions {

// One row of the "stage" table: one grid row of a stage, its cells joined by ";". Only the first row of
// a stage's five carries the stage's id and levels.
class StageRow final {
public:
    static constexpr std::string_view COLUMN_JOIN_SEPARATOR = ";";

    StageRow() = default;

    // The cells, split on first use; empty cells are kept ("C;;H;" is C, "", H, ""). A row without
    // columnJoin (missing or null) cannot be split: std::invalid_argument.
    const std::vector<std::string>& GetColumns();

    // Calls visit(cell, index) for every cell of `join` in order, empty ones included, as GetColumns
    // splits them; the cells are views into `join`, so building a grid copies no cell text. Cells are a
    // few bytes long, so a plain scan beats a library search call per cell.
    template <typename Visit>
    static void ForEachCell(std::string_view join, Visit&& visit)
    {
        static_assert(COLUMN_JOIN_SEPARATOR.size() == 1);
        const char separator = COLUMN_JOIN_SEPARATOR[0];
        std::size_t index = 0;
        std::size_t start = 0;
        for (std::size_t at = 0; at < join.size(); ++at) {
            if (join[at] == separator) {
                visit(join.substr(start, at - start), index);
                ++index;
                start = at + 1;
            }
        }
        visit(join.substr(start), index);
    }

    // Calls visit(cell, index) for the cells of `join` that are not empty, with the indexes ForEachCell
    // gives them. A packaged row is mostly separators, so runs of them are stepped over eight at a time.
    template <typename Visit>
    static void ForEachFilledCell(std::string_view join, Visit&& visit)
    {
        const char separator = COLUMN_JOIN_SEPARATOR[0];
        std::size_t index = 0;
        std::size_t at = 0;
        // At the top of the loop, `at` is where cell `index` starts.
        while (at < join.size()) {
            if (at + 8 <= join.size() && AreEightSeparators(join.data() + at)) {
                at += 8;
                index += 8;
                continue;
            }
            if (join[at] != separator) {
                const std::size_t start = at;
                while (at < join.size() && join[at] != separator) {
                    ++at;
                }
                visit(join.substr(start, at - start), index);
                if (at == join.size()) {
                    return;
                }
            }
            ++at;
            ++index;
        }
    }

    // The split cells are worked out, not read or written.
    static constexpr std::string_view RecordName = "a stage row";
    template <typename Self, typename Visit>
    static void Members(Self& row, Visit&& visit)
    {
        visit("id", row.id);
        visit("minLevel", row.minLevel);
        visit("maxLevel", row.maxLevel);
        visit("columnJoin", row.columnJoin);
    }

    std::int32_t id = 0;
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    std::optional<std::string> columnJoin;
    std::int32_t columnCount = -1;
    std::vector<std::string> columns;

private:
    [[nodiscard]] static bool AreEightSeparators(const char* bytes) noexcept
    {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word == 0x0101010101010101ULL * static_cast<unsigned char>(COLUMN_JOIN_SEPARATOR[0]);
    }
};

inline void to_json(RecordJson& json, const StageRow& row) { WriteRecord(json, row); }
inline void from_json(const RecordJson& json, StageRow& row) { ReadRecord(json, row); }

} // namespace Corvane::Definitions
