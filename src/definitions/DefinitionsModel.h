#pragma once

#include "definitions/DefinitionsFactory.h"
#include "definitions/IReadOnlyDefinitionsModel.h"
#include "definitions/ISpreadsheetService.h"

#include "app/ModuleContext.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/SpreadsheetClient.h"

#include <memory>

namespace Game::Model::Definitions {

// Owns the loading of the definitions and keeps them once they are in. Init starts the one load; when it
// completes, DefinitionsLoadedEvent is published on the context's aggregator and "Defs complete." logged.
// Loading never goes back and never runs twice.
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

    [[nodiscard]] std::shared_ptr<const Corvane::Definitions::Stage> GetStageById(std::int32_t id) const override;
    [[nodiscard]] std::optional<Corvane::Definitions::Definitions::StageList> GetAvailableStagesForLevel(
        std::int32_t level) const override;
    [[nodiscard]] const Corvane::Definitions::Definitions::StageList& Stages() const override;

private:
    void OnDefsComplete(bool success);

    Corvane::Common::ModuleContext& _context;
    const Engine::ResourceStore& _resources;
    std::unique_ptr<Corvane::Definitions::ISpreadsheetService> _ownedService;
    Corvane::Definitions::ISpreadsheetService& _service;
    std::unique_ptr<Corvane::Definitions::DefinitionsFactory> _factory;
    std::shared_ptr<const Corvane::Definitions::Definitions> _definitions;
};

} // namespace Game::Model::Definitions
