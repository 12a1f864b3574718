/*
 * Builds the game, stage and skin definitions from JSON tables, taking packaged files first and
 * asking the spreadsheet service for the rest. CallDrive starts a round; file texts and the
 * answers in HandleDriveResponse both go through BuildTable to TakeIn, which counts them. When the
 * count reaches TABLES_COUNT the factory stops listening and invokes OnComplete, and from then on
 * GetDefinitions can be called. The flags in _taken keep a late answer from replacing a table
 * already in.
 */
#include "definitions/DefinitionsFactory.h"

#include "definitions/GridObject.h"
#include "definitions/GridObjectFactory.h"
#include "definitions/PlainStageRows.h"
#include "definitions/StageRow.h"

#include "engine/core/Debug.h"
#include "engine/storage/Files.h"
#include "engine/storage/OutsideText.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Corvane::Definitions {
namespace {

// Checks only that the text is an array; what each row holds is checked when the row is read.
RecordJson ParseRows(std::string_view table, std::string_view rowsJson)
{
    RecordJson rows = ParseRecordJson(rowsJson);
    if (!rows.is_array()) {
        throw std::runtime_error(
            "the " + std::string(table) + " table must be a JSON array of rows, found " + rows.type_name());
    }
    return rows;
}

// Reads one row record, naming the table and row in what goes wrong with it.
template <typename Row>
Row ReadRow(std::string_view table, const RecordJson& rows, std::size_t index)
{
    // A field error is rethrown as its own type with the row put before the field, so a bad
    // minScore in the fourth row is reported as "<table> row 3.minScore". Rows count from zero.
    try {
        return rows[index].get<Row>();
    } catch (const RecordFieldError& error) {
        throw RecordFieldError(std::string(table) + " row " + std::to_string(index) + "." + error.Field, error.Detail);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(table) + " row " + std::to_string(index) + ": " + error.what());
    }
}

void RequireWholeStages(std::size_t rowCount)
{
    // Five table rows make one stage, one for each grid row. With 12 rows, 12 % 5 is 2, so the
    // message says that the last stage lacks 3.
    if (rowCount % 5 != 0) {
        throw std::out_of_range("the stage table has " + std::to_string(rowCount)
            + " rows, not a multiple of five: its last stage lacks " + std::to_string(5 - rowCount % 5) + " rows");
    }
}

// A plain table, as a packaged one is, is read straight from its text; one that is not goes through
// the JSON tree, whose reading words what is wrong with it.
std::vector<StageRow> ReadStageRows(std::string_view rowsJson)
{
    // Both ways of reading check the row count before any stage is built, so the caller can step
    // through the rows in fives.
    if (std::optional<std::vector<StageRow>> plain = ReadPlainStageRows(rowsJson)) {
        RequireWholeStages(plain->size());
        return std::move(*plain);
    }
    const RecordJson json = ParseRows(DefinitionsFactory::SHEET_STAGE, rowsJson);
    RequireWholeStages(json.size());
    std::vector<StageRow> rows;
    rows.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        rows.push_back(ReadRow<StageRow>(DefinitionsFactory::SHEET_STAGE, json, i));
    }
    return rows;
}

// The order must match the Table enum: TableNamed and CallDrive cast an index here to a Table, and
// CallDrive also uses a Table as an index.
constexpr std::string_view TableNames[] = {DefinitionsFactory::SHEET_GAME, DefinitionsFactory::SHEET_STAGE,
    DefinitionsFactory::SHEET_SKIN};

} // namespace

DefinitionsFactory::DefinitionsFactory(const Engine::ResourceStore& resources, ISpreadsheetService& service)
    : _resources(resources), _service(service)
{
}

// The handler is bound to this object, so it must not stay with the service after the factory is
// gone. The service has to outlive a factory that is still listening.
DefinitionsFactory::~DefinitionsFactory() { Unsubscribe(); }

Game DefinitionsFactory::ReadGameTable(std::string_view rowsJson)
{
    const RecordJson rows = ParseRows(SHEET_GAME, rowsJson);
    if (rows.empty()) {
        throw std::out_of_range("the game table has no rows");
    }
    // Only the first row counts; further rows are not read into a Game.
    return ReadRow<Game>(SHEET_GAME, rows, 0);
}

Definitions::StageList DefinitionsFactory::ReadStageTable(std::string_view rowsJson)
{
    const std::vector<StageRow> rows = ReadStageRows(rowsJson);
    const GridObjectFactory factory;
    Definitions::StageList stages;
    // Kept from stage to stage; each stage's objects are then made in a block of their own size.
    std::vector<GridObjectFactory::Placement> placements;
    for (std::size_t i = 0; i + 5 <= rows.size(); i += 5) {
        const StageRow& first = rows[i];
        // The id and the level range come from the first row of the five; the other four give only
        // their columnJoin. An id of 0 skips the whole group, even if a columnJoin is absent
        // there. With i at 5, the group is rows 5 to 9.
        if (first.id == 0) {
            continue;
        }
        placements.clear();
        std::int32_t finishColumn = 0;
        for (std::int32_t r = 0; r < 5; ++r) {
            const StageRow& row = rows[i + static_cast<std::size_t>(r)];
            if (!row.columnJoin) {
                throw std::invalid_argument("stage table row " + std::to_string(i + static_cast<std::size_t>(r))
                    + " (stage " + std::to_string(first.id) + ", grid row " + std::to_string(r)
                    + ") has no columnJoin");
            }
            // The cell's index is its grid column and r its grid row. If several cells hold the
            // finish line, the last one visited sets finishColumn; with none it stays 0.
            StageRow::ForEachFilledCell(*row.columnJoin, [&](std::string_view cell, std::size_t c) {
                const auto column = static_cast<std::int32_t>(c);
                factory.Place(placements, cell, r, column);
                if (cell == GridObject::TYPE_FINISH_LINE) {
                    finishColumn = column;
                }
            });
        }
        stages.push_back(std::make_shared<const Stage>(first.id, first.minLevel, first.maxLevel,
            GridObjectFactory::CreateAll(placements), finishColumn));
    }
    return stages;
}

Definitions::SkinMap DefinitionsFactory::ReadSkinTable(std::string_view rowsJson)
{
    const RecordJson rows = ParseRows(SHEET_SKIN, rowsJson);
    Definitions::SkinMap skins;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto skin = std::make_shared<const Skin>(ReadRow<Skin>(SHEET_SKIN, rows, i));
        // Copied out first, because emplace is given the pointer to move from and the error
        // message still needs the code.
        const std::string code = skin->Code();
        if (!skins.emplace(code, std::move(skin)).second) {
            throw std::invalid_argument(
                "the skin table has a second row with the code " + code + " (row " + std::to_string(i) + ")");
        }
    }
    return skins;
}

std::optional<std::string> DefinitionsFactory::ReadTableFile(const Engine::ResourceStore& resources,
    std::string_view name)
{
    const auto file = resources.FindFile(name, Engine::ResourceStore::TextExtensions());
    // An absent file is no error: the empty result makes CallDrive ask the service for that table.
    if (!file) {
        return std::nullopt;
    }
    return Engine::Storage::ReadAllText(*file, MaxTableBytes);
}

std::optional<DefinitionsFactory::Table> DefinitionsFactory::TableNamed(std::string_view name) noexcept
{
    for (std::size_t i = 0; i < std::size(TableNames); ++i) {
        if (TableNames[i] == name) {
            return static_cast<Table>(i);
        }
    }
    return std::nullopt;
}

// The reader runs before the assignment, so when it throws, the former value stays and the table
// is not marked as taken. A later answer can then still fill it.
void DefinitionsFactory::BuildTable(Table table, std::string_view rowsJson)
{
    switch (table) {
    case Table::Game: gameDefinition = ReadGameTable(rowsJson); break;
    case Table::Stage: stagesDefinitions = ReadStageTable(rowsJson); break;
    case Table::Skin: skinsDefinitions = ReadSkinTable(rowsJson); break;
    }
    TakeIn(table);
}

void DefinitionsFactory::TakeIn(Table table)
{
    _taken[static_cast<std::size_t>(table)] = true;
    ++done;
    // All state is settled before the event goes out, so a handler can call GetDefinitions at
    // once. _completed keeps the event to one per round.
    if (done >= TABLES_COUNT && !_completed) {
        _completed = true;
        Unsubscribe();
        if (!OnComplete.Empty()) {
            OnComplete.Invoke(true);
        }
    }
}

void DefinitionsFactory::CallDrive()
{
    // Starts a new round: with the count back at zero, GetDefinitions throws until the tables are
    // in again.
    done = 0;
    _taken = {};
    _completed = false;
    stagesDefinitions = {};
    skinsDefinitions = {};

    for (std::size_t i = 0; i < std::size(TableNames); ++i) {
        const std::string name(TableNames[i]);
        const std::optional<std::string> text = ReadTableFile(_resources, name);
        Engine::Debug::Log("Reading " + name + " from file");
        if (text) {
            BuildTable(static_cast<Table>(i), *text);
        }
    }
    // With every table packaged, OnComplete has already been invoked inside the loop, before
    // CallDrive returns. Handlers must therefore be added before the call.
    if (_completed) {
        return;
    }

    // The service is asked only for what is not packaged, in the order stage, game, skin.
    Subscribe();
    Engine::Debug::Log("Requesting the missing definition tables from the spreadsheet service");
    // Listening begins before the first request, so an answer given during RequestTable is not
    // missed. _taken is looked at again on each pass.
    for (const Table table : {Table::Stage, Table::Game, Table::Skin}) {
        if (!_taken[static_cast<std::size_t>(table)]) {
            const std::string name(TableNames[static_cast<std::size_t>(table)]);
            Engine::Debug::Log("Requesting table " + name + " from the spreadsheet service");
            _service.RequestTable(name);
        }
    }
    const std::int32_t missing = TABLES_COUNT - done;
    Engine::Debug::Log("Waiting for " + std::to_string(missing) + (missing == 1 ? " table" : " tables")
        + " from the spreadsheet service");
}

void DefinitionsFactory::HandleDriveResponse(const Engine::SpreadsheetAnswer& response)
{
    Engine::Debug::Log(Engine::Storage::Abbreviate(response.Message, 1000));
    if (response.QueryKind != Engine::SpreadsheetQueryKind::WholeTable) {
        throw std::runtime_error("wrong call " + std::string(Engine::ToString(response.QueryKind))
            + ": the definitions take only whole-table answers");
    }
    const std::optional<Table> table = TableNamed(response.TableName);
    // An answer for a table with another name is passed over without an error, whereas an answer
    // of the wrong kind throws above.
    if (!table) {
        return;
    }
    if (_taken[static_cast<std::size_t>(*table)]) {
        Engine::Debug::LogWarning("Table " + response.TableName + " is already in; this answer is not taken");
        return;
    }
    // Listeners get a shortened message, then the same exception goes on to the caller. The table
    // stays untaken, so it can be answered again.
    try {
        BuildTable(*table, response.RowsJson);
    } catch (const std::exception& error) {
        if (!OnTableFailed.Empty()) {
            OnTableFailed.Invoke(
                "Table \"" + response.TableName + "\": " + Engine::Storage::Abbreviate(error.what(), 300));
        }
        throw;
    }
}

std::shared_ptr<Definitions> DefinitionsFactory::GetDefinitions() const
{
    if (done < TABLES_COUNT) {
        throw std::logic_error("definitions is not yet fetched");
    }
    // Each call makes a new Definitions with its own lists, but the Stage and Skin objects in them
    // are shared with this factory.
    return std::make_shared<Definitions>(gameDefinition, stagesDefinitions, skinsDefinitions);
}

std::shared_ptr<Definitions> DefinitionsFactory::CreateFromJson(std::string_view json)
{
    return Definitions::FromJson(json);
}

void DefinitionsFactory::Subscribe()
{
    // The flag keeps a second CallDrive from adding the handler twice, which would deliver each
    // answer twice.
    if (!_listening) {
        _service.ResponseReceived().Add(Engine::Event<const Engine::SpreadsheetAnswer&>::Handler::Bind(this,
            &DefinitionsFactory::HandleDriveResponse));
        _listening = true;
    }
}

void DefinitionsFactory::Unsubscribe() noexcept
{
    if (_listening) {
        // The handler is made anew for removal, so it must name the same object and method as the
        // one added in Subscribe.
        _service.ResponseReceived().Remove(Engine::Event<const Engine::SpreadsheetAnswer&>::Handler::Bind(this,
            &DefinitionsFactory::HandleDriveResponse));
        _listening = false;
    }
}

} // namespace Corvane::Definitions
