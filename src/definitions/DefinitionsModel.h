#pragma once

#include "definitions/DefinitionsFactory.h"
#include "definitions/IReadOnlyDefinitionsModel.h"
#include "definitions/ISpreadsheetService.h"

#include "app/ModuleContext.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/SpreadsheetClient.h"

#include <memory>
#include <string>
#include <string_view>

namespace Game::Model::Definitions {

// Owns the loading of the definitions and keeps them once they are in. Init starts the one load; when it
// completes, DefinitionsLoadedEvent is published on the context's aggregator and "Defs complete." logged.
// Loading never goes back and never runs twice.
//
// Without the tables nothing completes, but nothing fails silently either: each table the spreadsheet
// service cannot give, and each table that cannot be built, is logged as an error with the table and the
// reason, Problem() says in words for the player that the game cannot start, and DefinitionsProblemEvent
// is published so that the main screen can show it instead of waiting without a word.
class DefinitionsModel final : public IReadOnlyDefinitionsModel {
public:
    // The resource store gives the packaged tables, the client the others; both must outlive the model.
    DefinitionsModel(Corvane::Common::ModuleContext& context, const Engine::ResourceStore& resources,
        Engine::SpreadsheetClient& spreadsheetClient);
    DefinitionsModel(Corvane::Common::ModuleContext& context, const Engine::ResourceStore& resources,
        Corvane::Definitions::ISpreadsheetService& spreadsheetService);
    ~DefinitionsModel() override;
    DefinitionsModel(const DefinitionsModel&) = delete;
    DefinitionsModel& operator=(const DefinitionsModel&) = delete;

    void Init();
    [[nodiscard]] bool Initialized() const noexcept { return _definitions != nullptr; }
    // Null before completion.
    [[nodiscard]] const std::shared_ptr<const Corvane::Definitions::Definitions>& Definitions() const noexcept
    {
        return _definitions;
    }

    // What keeps the definitions from loading, for the player; empty while nothing went wrong.
    [[nodiscard]] const std::string& Problem() const noexcept { return _problem; }

    [[nodiscard]] std::shared_ptr<const Corvane::Definitions::Stage> GetStageById(std::int32_t id) const override;
    [[nodiscard]] std::optional<Corvane::Definitions::Definitions::StageList> GetAvailableStagesForLevel(
        std::int32_t level) const override;
    [[nodiscard]] const Corvane::Definitions::Definitions::StageList& Stages() const override;

    static constexpr std::string_view ProblemText =
        "The game data could not be loaded. Check the internet connection and start the game again.";

private:
    void OnDefsComplete(bool success);
    void OnLoadFailed(const std::string& reason);
    void StopListening() noexcept;

    Corvane::Common::ModuleContext& _context;
    const Engine::ResourceStore& _resources;
    std::unique_ptr<Corvane::Definitions::ISpreadsheetService> _ownedService;
    Corvane::Definitions::ISpreadsheetService& _service;
    std::unique_ptr<Corvane::Definitions::DefinitionsFactory> _factory;
    std::shared_ptr<const Corvane::Definitions::Definitions> _definitions;
    std::string _problem;
    bool _listening = false;
};

} // namespace Game::Model::Definitions
