#include "definitions/DefinitionsModel.h"

#include "definitions/DefinitionsLoadedEvent.h"

#include "engine/core/Debug.h"

namespace Game::Model::Definitions {

DefinitionsModel::DefinitionsModel(Corvane::Common::ModuleContext& context, const Engine::ResourceStore& resources,
    Engine::SpreadsheetClient& spreadsheetClient)
    : _context(context)
    , _resources(resources)
    , _ownedService(std::make_unique<Corvane::Definitions::SpreadsheetService>(spreadsheetClient))
    , _service(*_ownedService)
{
}

DefinitionsModel::DefinitionsModel(Corvane::Common::ModuleContext& context, const Engine::ResourceStore& resources,
    Corvane::Definitions::ISpreadsheetService& spreadsheetService)
    : _context(context), _resources(resources), _service(spreadsheetService)
{
}

// The factory goes first: it still listens to the service that may be owned here.
DefinitionsModel::~DefinitionsModel() { _factory.reset(); }

void DefinitionsModel::Init()
{
    if (_factory) {
        return;
    }
    _factory = std::make_unique<Corvane::Definitions::DefinitionsFactory>(_resources, _service);
    _factory->OnComplete.Add(Engine::Event<bool>::Handler::Bind(this, &DefinitionsModel::OnDefsComplete));
    _factory->CallDrive();
}

void DefinitionsModel::OnDefsComplete(bool /*success*/)
{
    _definitions = _factory->GetDefinitions();
    _context.GetEventAggregator().Trigger(DefinitionsLoadedEvent{});
    Engine::Debug::Log("Defs complete.");
}

std::shared_ptr<const Corvane::Definitions::Stage> DefinitionsModel::GetStageById(std::int32_t id) const
{
    return _definitions ? _definitions->GetStageById(id) : nullptr;
}

std::optional<Corvane::Definitions::Definitions::StageList> DefinitionsModel::GetAvailableStagesForLevel(
    std::int32_t level) const
{
    if (!_definitions) {
        return std::nullopt;
    }
    return _definitions->GetAvailableStagesForLevel(level);
}

const Corvane::Definitions::Definitions::StageList& DefinitionsModel::Stages() const
{
    static const Corvane::Definitions::Definitions::StageList none;
    return _definitions ? _definitions->Stages() : none;
}

} // namespace Game::Model::Definitions
