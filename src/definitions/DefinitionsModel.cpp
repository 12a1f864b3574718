/*
 * Runs the one load of the definitions and answers stage queries from its result. Init builds the
 * factory over the resource store and the service, ties both sources of failure to OnLoadFailed
 * and starts the load. Completion comes back through OnDefsComplete, which keeps the definitions
 * and tells the rest of the game. A null _definitions means not loaded yet, and the queries check
 * for it.
 */
#include "definitions/DefinitionsModel.h"

#include "definitions/DefinitionsLoadedEvent.h"
#include "definitions/DefinitionsProblemEvent.h"

#include "engine/core/Debug.h"
#include "engine/storage/OutsideText.h"

namespace Game::Model::Definitions {

// _ownedService is declared before _service, so it is already built when the reference is bound to
// it; swapping the two members would dereference a null pointer.
DefinitionsModel::DefinitionsModel(Corvane::Common::ModuleContext& context, const Engine::ResourceStore& resources,
    Engine::SpreadsheetClient& spreadsheetClient)
    : _context(context)
    , _resources(resources)
    , _ownedService(std::make_unique<Corvane::Definitions::SpreadsheetService>(spreadsheetClient))
    , _service(*_ownedService)
{
}

// Here _ownedService stays null and the service remains the caller's.
DefinitionsModel::DefinitionsModel(Corvane::Common::ModuleContext& context, const Engine::ResourceStore& resources,
    Corvane::Definitions::ISpreadsheetService& spreadsheetService)
    : _context(context), _resources(resources), _service(spreadsheetService)
{
}

// The factory goes first: it still listens to the service that may be owned here.
DefinitionsModel::~DefinitionsModel()
{
    StopListening();
    _factory.reset();
}

void DefinitionsModel::Init()
{
    // The factory is kept until destruction, so it also marks that Init has run: a second call
    // does nothing, even after a load that threw.
    if (_factory) {
        return;
    }
    _factory = std::make_unique<Corvane::Definitions::DefinitionsFactory>(_resources, _service);
    _factory->OnComplete.Add(Engine::Event<bool>::Handler::Bind(this, &DefinitionsModel::OnDefsComplete));
    _factory->OnTableFailed.Add(
        Engine::Event<const std::string&>::Handler::Bind(this, &DefinitionsModel::OnLoadFailed));
    // Handlers go in before CallDrive, since a load served wholly from packaged tables can
    // complete inside that call.
    _service.ErrorReceived().Add(
        Engine::Event<const std::string&>::Handler::Bind(this, &DefinitionsModel::OnLoadFailed));
    _listening = true;
    try {
        _factory->CallDrive();
    } catch (const std::exception& error) {
        // A packaged table that cannot be built stops the load here; the error still goes to the caller.
        OnLoadFailed(std::string("a packaged table: ") + Engine::Storage::Abbreviate(error.what(), 300));
        throw;
    }
}

void DefinitionsModel::OnLoadFailed(const std::string& reason)
{
    Engine::Debug::LogError("The definitions cannot be loaded yet: " + reason);
    // Set before the event, so that a handler reading Problem() finds the text.
    _problem = ProblemText;
    _context.GetEventAggregator().Trigger(DefinitionsProblemEvent{});
}

void DefinitionsModel::StopListening() noexcept
{
    // Both completion and the destructor come here; the flag lets the second call pass without
    // effect.
    if (_listening) {
        _service.ErrorReceived().Remove(
            Engine::Event<const std::string&>::Handler::Bind(this, &DefinitionsModel::OnLoadFailed));
        _listening = false;
    }
}

void DefinitionsModel::OnDefsComplete(bool /*success*/)
{
    StopListening();
    // The old problem is dropped and the definitions stored before the event, so its handlers
    // already see Initialized() true.
    _problem.clear();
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
    // A static list, because the returned reference must outlive the call.
    static const Corvane::Definitions::Definitions::StageList none;
    return _definitions ? _definitions->Stages() : none;
}

} // namespace Game::Model::Definitions
