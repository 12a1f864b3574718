#pragma once

#include "definitions/Definitions.h"
#include "definitions/ISpreadsheetService.h"

#include "engine/core/Event.h"
#include "engine/resources/ResourceStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Corvane::Definitions {

// Assembles the definitions from the three tables "game", "stage" and "skin": the packaged table files
// where they exist, the spreadsheet service for the others. OnComplete fires once, after each of the three
// tables has been taken in exactly once, whichever way each came. Only the missing tables are requested;
// an answer for a table already in, or for another table, counts for nothing.
//
// The service must outlive the factory: the factory listens to it until it completes or is destroyed.
class DefinitionsFactory final {
public:
    static constexpr std::string_view SHEET_GAME = "game";
    static constexpr std::string_view SHEET_STAGE = "stage";
    static constexpr std::string_view SHEET_SKIN = "skin";
    static constexpr std::int32_t TABLES_COUNT = 3;
    // The packaged stage table is some ten kilobytes; a table near this size is no table of this game.
    static constexpr std::size_t MaxTableBytes = std::size_t{16} * 1024 * 1024;

    DefinitionsFactory(const Engine::ResourceStore& resources, ISpreadsheetService& service);
    ~DefinitionsFactory();
    DefinitionsFactory(const DefinitionsFactory&) = delete;
    DefinitionsFactory& operator=(const DefinitionsFactory&) = delete;

    Engine::Event<bool> OnComplete;
    // Called with a text naming the table and the reason when an answer of the service cannot be built
    // into its table, just before that error is raised to the service.
    Engine::Event<const std::string&> OnTableFailed;

    // Takes in the packaged tables and asks the service for the rest. A packaged table that cannot be
    // built raises its error here and loading stops.
    void CallDrive();
    [[nodiscard]] bool IsDone() const noexcept { return done > 2; }
    // Throws std::logic_error "definitions is not yet fetched" before all three tables are in.
    [[nodiscard]] std::shared_ptr<Definitions> GetDefinitions() const;
    [[nodiscard]] static std::shared_ptr<Definitions> CreateFromJson(std::string_view json);
    // One answer of the service. An answer of another query kind raises "wrong call <kind>..."; a table
    // that cannot be built raises its error; neither counts.
    void HandleDriveResponse(const Engine::SpreadsheetAnswer& response);

    // The text of the packaged table file of that name ("game.json" or "game.txt" below the resources),
    // or nothing when there is none; a file that cannot be read or is larger than MaxTableBytes raises
    // Engine::Storage::StorageError.
    [[nodiscard]] static std::optional<std::string> ReadTableFile(const Engine::ResourceStore& resources,
        std::string_view name);

    // Table building from the rows JSON of one table, shared with the table checker. Each builds the
    // whole table or raises: a table that fails leaves nothing half taken in.
    // The first row of the game table; throws std::out_of_range for a table without rows.
    [[nodiscard]] static Game ReadGameTable(std::string_view rowsJson);
    // Stages in groups of five rows; a group whose first row has id 0 yields none. Throws for a row count
    // that is no multiple of five, a row without columnJoin, an unknown code.
    [[nodiscard]] static Definitions::StageList ReadStageTable(std::string_view rowsJson);
    // Throws std::invalid_argument for two rows of one code.
    [[nodiscard]] static Definitions::SkinMap ReadSkinTable(std::string_view rowsJson);

private:
    enum class Table { Game = 0, Stage = 1, Skin = 2 };

    [[nodiscard]] static std::optional<Table> TableNamed(std::string_view name) noexcept;
    void BuildTable(Table table, std::string_view rowsJson);
    void TakeIn(Table table);
    void Subscribe();
    void Unsubscribe() noexcept;

    const Engine::ResourceStore& _resources;
    ISpreadsheetService& _service;

    Game gameDefinition;
    Definitions::StageList stagesDefinitions;
    Definitions::SkinMap skinsDefinitions;
    std::int32_t done = 0;

    std::array<bool, 3> _taken{};
    bool _completed = false;
    bool _listening = false;
};

} // namespace Corvane::Definitions
