/*
 * Checks the game, stage and skin tables and reports every problem it finds instead of stopping at
 * the first. RunTableCheck picks the folder and prints the result; Check reads the texts, and Run
 * puts each through its own check and then through the game's loader. The table checks append to
 * one problem list and leave behind the default skin code, the skin codes and the level ranges.
 * The comparisons across rows and tables use these, so they run last.
 */
#include "definitions/TableChecker.h"

#include "definitions/DefinitionsFactory.h"
#include "definitions/Game.h"
#include "definitions/GridObject.h"
#include "definitions/GridObjectFactory.h"
#include "definitions/RecordJson.h"
#include "definitions/Skin.h"
#include "definitions/StageRow.h"

#include "engine/storage/OutsideText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace Corvane::Definitions {
namespace {

// As a maxLevel this means no upper bound, the same value Stage::IsForLevel treats so.
constexpr std::int32_t OpenEnded = 999999;
// The position in this list is the index into the texts and the read errors, so the table list in
// Run must keep the same order.
constexpr std::array<std::string_view, 3> TableNames{DefinitionsFactory::SHEET_GAME, DefinitionsFactory::SHEET_STAGE,
    DefinitionsFactory::SHEET_SKIN};
// Level ends are held as long long, so one past the largest 32-bit level can still be computed.
// NoEnd itself must never have one added to it.
constexpr long long NoEnd = std::numeric_limits<long long>::max();

// Codes and parser messages quote the table; a table is the world's to write, a report line is not.
std::string Short(std::string_view text, std::size_t maxBytes = 100)
{
    return Engine::Storage::Abbreviate(text, maxBytes);
}

// Reads one row into its record; the problems go to `report` with the row and, where there is one, the
// member. Returns nothing when the row does not read.
template <typename Row, typename Report>
std::optional<Row> ReadRow(const RecordJson& json, Report report)
{
    // RecordFieldError is itself a std::exception, so its handler has to come first or the
    // member's name would be lost. The second handler takes errors that belong to no single
    // member, such as a row that is no object.
    try {
        return json.get<Row>();
    } catch (const RecordFieldError& error) {
        report(error.Field, error.Detail);
    } catch (const std::exception& error) {
        report("", error.what());
    }
    return std::nullopt;
}

} // namespace

std::string TableProblem::ToString() const
{
    // Row and field appear only when known, as in "stage row 5 field id: ..." or just "stage:
    // ...". Rows count from 0.
    std::string text = Table;
    if (Row) {
        text += " row " + std::to_string(*Row);
    }
    if (!Field.empty()) {
        text += " field " + Field;
    }
    return text + ": " + Message;
}

TableChecker::TableChecker(const Engine::ResourceStore& resources) : _resources(resources) {}

void TableChecker::Add(std::string table, std::optional<std::size_t> row, std::string field, std::string message)
{
    _problems.push_back(TableProblem{std::move(table), row, std::move(field), std::move(message)});
}

std::vector<TableProblem> TableChecker::Check()
{
    Texts texts;
    std::array<std::string, 3> unread;
    // A failed read is noted for its own table and the loop goes on, so one unreadable file does
    // not hide problems in the others. A table that is not found is a different case, told apart
    // in Run by its text having no value.
    for (std::size_t i = 0; i < TableNames.size(); ++i) {
        try {
            texts[i] = DefinitionsFactory::ReadTableFile(_resources, TableNames[i]);
        } catch (const std::exception& error) {
            unread[i] = error.what();
        }
    }
    return Run(texts, unread);
}

std::vector<TableProblem> TableChecker::CheckTexts(const Texts& texts) { return Run(texts, {}); }

std::vector<TableProblem> TableChecker::Run(const Texts& texts, const std::array<std::string, 3>& unread)
{
    // Everything the checks gather is cleared first, so a second run on the same checker does not
    // mix in earlier results.
    _problems.clear();
    _summary = {};
    _defaultSkinCode.reset();
    _skinCodes.clear();
    _levelRanges.clear();

    // Pairs each table with its rule check and with the loader the game uses. The loaders' results
    // are thrown away, as only whether they throw matters here.
    const struct {
        std::string_view name;
        void (TableChecker::*check)(const std::string&);
        std::function<void(std::string_view)> load;
    } tables[] = {
        {DefinitionsFactory::SHEET_GAME, &TableChecker::CheckGame,
            [](std::string_view text) { (void)DefinitionsFactory::ReadGameTable(text); }},
        {DefinitionsFactory::SHEET_STAGE, &TableChecker::CheckStages,
            [](std::string_view text) { (void)DefinitionsFactory::ReadStageTable(text); }},
        {DefinitionsFactory::SHEET_SKIN, &TableChecker::CheckSkins,
            [](std::string_view text) { (void)DefinitionsFactory::ReadSkinTable(text); }},
    };
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        const auto& table = tables[i];
        const std::string name(table.name);
        const std::optional<std::string>& text = texts[i];
        if (!unread[i].empty()) {
            Add(name, std::nullopt, "", "the table file cannot be read: " + unread[i]);
            continue;
        }
        if (!text) {
            Add(name, std::nullopt, "",
                "the table is missing (no " + name + ".json or " + name + ".txt in " + _resources.Root().string()
                    + ")");
            continue;
        }
        // The loader's complaint is added only when the rule check added nothing for this table;
        // otherwise the same fault would often be listed twice, the second time with less detail.
        const std::size_t before = _problems.size();
        (this->*table.check)(*text);
        // The game's own loader must agree: whatever it refuses is a problem even if no rule above saw it.
        try {
            table.load(*text);
        } catch (const std::exception& error) {
            if (_problems.size() == before) {
                Add(name, std::nullopt, "", Engine::Storage::Abbreviate(error.what(), 300));
            }
        }
    }

    // Compared only when both sides are known. If the game table gave no default code or the skin
    // table no codes at all, a problem about that is already in the list.
    if (_defaultSkinCode && !_skinCodes.empty()
        && std::find(_skinCodes.begin(), _skinCodes.end(), *_defaultSkinCode) == _skinCodes.end()) {
        Add("game", 0, "defaultSkinCode",
            "the default skin \"" + Short(*_defaultSkinCode) + "\" is not in the skin table");
    }
    // Runs even when the stage table could not be used; the report then also says that no stage
    // serves any level.
    CheckLevelCoverage();
    return _problems;
}

std::optional<RecordJson> TableChecker::ParseRows(const std::string& table, const std::string& text)
{
    RecordJson rows;
    // The first handler takes syntax errors from the parser, the second the error for text nested
    // too deep, which does not come from the parser. Both end in nothing, which tells the caller
    // to stop with this table.
    try {
        rows = ParseRecordJson(text);
    } catch (const nlohmann::json::exception& error) {
        Add(table, std::nullopt, "", "not JSON: " + Short(error.what(), 300));
        return std::nullopt;
    } catch (const std::exception& error) {
        Add(table, std::nullopt, "", Short(error.what(), 300));
        return std::nullopt;
    }
    if (!rows.is_array()) {
        Add(table, std::nullopt, "", "the table must be a JSON array of rows");
        return std::nullopt;
    }
    return rows;
}

void TableChecker::CheckGame(const std::string& text)
{
    const std::optional<RecordJson> parsed = ParseRows("game", text);
    if (!parsed) {
        return;
    }
    const RecordJson& rows = *parsed;
    // All rows are counted, but only row 0 is read and checked below.
    _summary.GameRows = rows.size();
    if (rows.empty()) {
        Add("game", std::nullopt, "", "the table has no rows; the game takes its settings from the first");
        return;
    }
    const auto game = ReadRow<Game>(rows[0],
        [this](const std::string& field, const std::string& message) { Add("game", 0, field, message); });
    if (!game) {
        return;
    }
    if (game->HitPoints() < 1) {
        Add("game", 0, "hitPoints", "must be at least 1, is " + std::to_string(game->HitPoints()));
    }
    if (game->ScorePerColumn() < 0) {
        Add("game", 0, "scorePerColumn", "must not be negative");
    }
    if (game->VideoAdsRevivalCount() < 0) {
        Add("game", 0, "videoAdsRevivalCount", "must not be negative");
    }
    if (game->DefaultSkinCode().empty()) {
        Add("game", 0, "defaultSkinCode", "is empty; it must name a skin of the skin table");
    } else {
        // Kept for Run, which looks it up once the skin table has been read too.
        _defaultSkinCode = game->DefaultSkinCode();
    }
}

void TableChecker::CheckStages(const std::string& text)
{
    const std::optional<RecordJson> parsed = ParseRows("stage", text);
    if (!parsed) {
        return;
    }
    const RecordJson& json = *parsed;
    // A row that does not read stays as an empty entry. Dropping it would shift all later rows and
    // break the grouping by fives.
    std::vector<std::optional<StageRow>> rows;
    rows.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        rows.push_back(ReadRow<StageRow>(json[i],
            [this, i](const std::string& field, const std::string& message) { Add("stage", i, field, message); }));
    }
    // The check goes on after this: 12 rows still make groups at rows 0, 5 and 10, the last with
    // two rows.
    if (rows.size() % 5 != 0) {
        Add("stage", std::nullopt, "",
            "the table has " + std::to_string(rows.size())
                + " rows, not a multiple of five (every stage takes five rows, one per grid row)");
    }

    std::map<std::int32_t, std::size_t> firstRowOfId;
    for (std::size_t i = 0; i < rows.size(); i += 5) {
        const std::size_t groupSize = std::min<std::size_t>(5, rows.size() - i);
        // The id and levels stand in the group's first row, so without it the other four cannot be
        // checked as a stage. The unreadable row has been reported above.
        if (!rows[i]) {
            continue;
        }
        const StageRow& first = *rows[i];
        if (first.id == 0) {
            // A group with id 0 and no cells is accepted silently as filler. One with cells is
            // reported once, at the first row that has any, since its contents would go unused.
            for (std::size_t r = 0; r < groupSize; ++r) {
                if (rows[i + r] && rows[i + r]->columnJoin
                    && std::any_of(rows[i + r]->GetColumns().begin(), rows[i + r]->GetColumns().end(),
                        [](const std::string& cell) { return !cell.empty(); })) {
                    Add("stage", i + r, "columnJoin",
                        "the group starting at row " + std::to_string(i)
                            + " has id 0 and is skipped, yet it holds cells");
                    break;
                }
            }
            continue;
        }
        if (groupSize < 5) {
            Add("stage", i, "",
                "stage " + std::to_string(first.id) + " has only " + std::to_string(groupSize) + " of its five rows");
        }
        // emplace leaves an existing entry alone, so `where` then points at the first row with
        // this id, and a third use is still compared with that one. The repeated stage is checked
        // further like any other.
        if (const auto [where, added] = firstRowOfId.emplace(first.id, i); !added) {
            Add("stage", i, "id",
                "stage id " + std::to_string(first.id) + " is used again (first at row " + std::to_string(where->second)
                    + "); the game finds only the first by id");
        }
        if (first.minLevel < 0) {
            Add("stage", i, "minLevel", "must not be negative");
        }
        // Equal bounds are fine and serve one level. A range such as 10 to 5 is reported here and
        // kept out of _levelRanges, so the coverage check sees only ranges that serve something.
        if (first.maxLevel != OpenEnded && first.maxLevel < first.minLevel) {
            Add("stage", i, "maxLevel",
                "is below minLevel " + std::to_string(first.minLevel) + ": the stage serves no level");
        } else {
            _levelRanges.push_back(LevelRange{first.minLevel, first.maxLevel == OpenEnded ? NoEnd : first.maxLevel});
        }

        // One finish line anywhere in the group is enough, so this is judged only after all its
        // rows have been walked.
        bool finish = false;
        for (std::size_t r = 0; r < groupSize; ++r) {
            auto& row = rows[i + r];
            if (!row) {
                continue;
            }
            if (!row->columnJoin) {
                Add("stage", i + r, "columnJoin",
                    "is missing: grid row " + std::to_string(r) + " of stage " + std::to_string(first.id)
                        + " cannot be split");
                continue;
            }
            // GetColumns stores the split in the row, which is why `row` is not const. It throws
            // without a columnJoin, so the test above must come first.
            const auto& cells = row->GetColumns();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // Empty cells are free places in the grid; the column number still counts them, so
                // "C;;H" has H in column 2.
                if (cells[c].empty()) {
                    continue;
                }
                if (!GridObjectFactory::IsKnownType(cells[c])) {
                    Add("stage", i + r, "columnJoin",
                        "column " + std::to_string(c) + ": unknown grid object type: " + Short(cells[c]));
                }
                finish = finish || cells[c] == GridObject::TYPE_FINISH_LINE;
            }
        }
        if (!finish) {
            Add("stage", i, "columnJoin", "stage " + std::to_string(first.id) + " has no finish line \"F\"");
        }
        // Stages with problems count too; only groups with id 0 or an unreadable first row are
        // left out.
        ++_summary.Stages;
    }
}

void TableChecker::CheckSkins(const std::string& text)
{
    const std::optional<RecordJson> parsed = ParseRows("skin", text);
    if (!parsed) {
        return;
    }
    const RecordJson& rows = *parsed;
    std::map<std::string, std::size_t> firstRowOfCode;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto skin = ReadRow<Skin>(rows[i],
            [this, i](const std::string& field, const std::string& message) { Add("skin", i, field, message); });
        if (!skin) {
            continue;
        }
        if (skin->Code().empty()) {
            Add("skin", i, "code", "is empty");
        }
        // A repeated code is reported against its first row and then skipped, so _skinCodes holds
        // each code once and the summary counts distinct skins. An empty code takes part as well,
        // so a second empty one is also a duplicate.
        if (const auto [where, added] = firstRowOfCode.emplace(skin->Code(), i); !added) {
            Add("skin", i, "code",
                "duplicate skin code \"" + Short(skin->Code()) + "\" (first at row " + std::to_string(where->second)
                    + ")");
            continue;
        }
        if (skin->Conins() < 0) {
            Add("skin", i, "coins", "must not be negative");
        }
        _skinCodes.push_back(skin->Code());
    }
    _summary.Skins = _skinCodes.size();
    if (rows.empty()) {
        Add("skin", std::nullopt, "", "the table has no rows; the catalogue needs at least the default skin");
    }
}

void TableChecker::CheckLevelCoverage()
{
    // With stages but no ranges, each stage has already been reported for serving no level, so
    // nothing is added here.
    if (_levelRanges.empty()) {
        if (_summary.Stages == 0) {
            Add("stage", std::nullopt, "", "no stage serves any level");
        }
        return;
    }
    // Ordered by lower bound, the ranges can be walked once: a gap shows as soon as a range starts
    // beyond what the earlier ones reach.
    std::sort(_levelRanges.begin(), _levelRanges.end(),
        [](const LevelRange& a, const LevelRange& b) { return a.min < b.min; });
    // Starting at -1 makes 0 the first level that must be served. With ranges 0 to 9 and 15
    // without end, the second starts above 10, so levels 10 to 14 are reported.
    long long servedUpTo = -1;
    for (const LevelRange& range : _levelRanges) {
        // Nothing can be missing after an open range, and stopping here also keeps the + 1 below
        // from overflowing.
        if (servedUpTo == NoEnd) {
            break;
        }
        if (range.min > servedUpTo + 1) {
            Add("stage", std::nullopt, "minLevel",
                "levels " + std::to_string(servedUpTo + 1) + " to " + std::to_string(range.min - 1)
                    + " are served by no stage");
        }
        // The larger end is kept because a range may lie inside an earlier one: after 0 to 20, a
        // range 5 to 10 leaves this at 20.
        servedUpTo = std::max(servedUpTo, range.max);
    }
    // If the highest end is 50, this reports levels from 51 up.
    if (servedUpTo != NoEnd) {
        Add("stage", std::nullopt, "maxLevel",
            "levels from " + std::to_string(servedUpTo + 1)
                + " up are served by no stage (give the last stages maxLevel 999999)");
    }
}

int RunTableCheck(const std::optional<std::filesystem::path>& dir, std::ostream& out)
{
    // Without a folder given, the default assets folder's Resources is used as it is, with no
    // search for a nested one.
    std::filesystem::path root = dir ? *dir : Engine::ResourceStore::DefaultAssetsFolder() / "Resources";
    if (dir) {
        // An assets folder is taken as well as the Resources folder inside it. Only the names are looked
        // at here: the tables are read once, within their size limit, by the check itself.
        const Engine::ResourceStore direct(root);
        const auto has = [&direct](std::string_view table) {
            return direct.FindFile(table, Engine::ResourceStore::TextExtensions()).has_value();
        };
        // The inner folder is taken only when none of the three tables lies directly in the given
        // one. A folder holding even one table is checked itself, and the others are reported as
        // missing.
        if (!has("game") && !has("stage") && !has("skin") && std::filesystem::is_directory(root / "Resources")) {
            root /= "Resources";
        }
    }
    // A new store is needed because `root` may have moved into the inner folder since `direct` was
    // made.
    const Engine::ResourceStore resources(root);
    TableChecker checker(resources);
    const auto problems = checker.Check();
    for (const TableProblem& problem : problems) {
        // One line per problem, then a total. The result is 1 for any problem and 0 for none, so
        // it can serve as a process exit status.
        out << problem.ToString() << '\n';
    }
    if (!problems.empty()) {
        out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in the tables in "
            << root.string() << '\n';
        return 1;
    }
    const auto& counts = checker.Counts();
    out << "Tables OK: " << counts.GameRows << " game row" << (counts.GameRows == 1 ? "" : "s") << ", " << counts.Stages
        << " stages, " << counts.Skins << " skins in " << root.string() << '\n';
    return 0;
}

} // namespace Corvane::Definitions
