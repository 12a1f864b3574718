#pragma once

#include "definitions/RecordJson.h"

#include "engine/resources/ResourceStore.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Definitions {

// One thing wrong with a table: which table, which row (counted from 0 in the JSON array) and which
// member, when the problem has one.
struct TableProblem {
    std::string Table;
    std::optional<std::size_t> Row;
    std::string Field;
    std::string Message;

    // "stage row 12 field columnJoin: column 40: unknown grid object type: X"
    [[nodiscard]] std::string ToString() const;
};

// Checks the "game", "stage" and "skin" tables with the loader code the game uses, and reports every
// problem, not only the first: rows that do not read, unknown codes, stages without finish line, a stage
// table that is no whole number of five-row groups, blank groups that still hold cells, duplicate skin
// codes, a default skin missing from the catalogue, levels that no stage serves.
class TableChecker final {
public:
    struct Summary {
        std::size_t GameRows = 0;
        std::size_t Stages = 0;
        std::size_t Skins = 0;
    };

    // Reads the tables through `resources` (the tables at its root, as the game looks them up).
    explicit TableChecker(const Engine::ResourceStore& resources);

    // The game, stage and skin tables' texts, in this order; nothing for a table that is missing.
    using Texts = std::array<std::optional<std::string>, 3>;

    [[nodiscard]] std::vector<TableProblem> Check();
    // The same checks over texts at hand instead of the files.
    [[nodiscard]] std::vector<TableProblem> CheckTexts(const Texts& texts);
    [[nodiscard]] const Summary& Counts() const noexcept { return _summary; }

private:
    [[nodiscard]] std::vector<TableProblem> Run(const Texts& texts, const std::array<std::string, 3>& unread);
    // The rows of a table's text, or nothing when they cannot be had (the problem is added).
    [[nodiscard]] std::optional<RecordJson> ParseRows(const std::string& table, const std::string& text);
    void CheckGame(const std::string& text);
    void CheckStages(const std::string& text);
    void CheckSkins(const std::string& text);
    void CheckLevelCoverage();
    void Add(std::string table, std::optional<std::size_t> row, std::string field, std::string message);

    const Engine::ResourceStore& _resources;
    std::vector<TableProblem> _problems;
    Summary _summary;
    std::optional<std::string> _defaultSkinCode;
    std::vector<std::string> _skinCodes;
    struct LevelRange {
        long long min;
        long long max;
    };
    std::vector<LevelRange> _levelRanges;
};

// The check behind "zarezora --validate-tables [DIR]": the tables in DIR (a folder holding game, stage
// and skin, or an assets folder with them under Resources), or the packaged ones. Writes each problem on
// its own line, or a one-line summary when all is good, and returns the exit code: 0 good, 1 problems.
int RunTableCheck(const std::optional<std::filesystem::path>& dir, std::ostream& out);

} // namespace Corvane::Definitions
