/*
 * Builds a player model that is ready for Init, over a context, tables and a data folder that
 * belong to one test. SetUp goes through UseTables, which makes the table folder, the store, the
 * definitions and the model in that order, each from the one before. A test may call it again with
 * other tables, or MakeModel to renew the model alone.
 */
#pragma once

#include "player/PlayerDataChanged.h"
#include "player/PlayerModel.h"

#include "definitions/FakeSpreadsheetService.h"
#include "definitions/TableFiles.h"

#include "app/ModuleContext.h"
#include "definitions/DefinitionsModel.h"
#include "engine/core/Random.h"
#include "engine/storage/Storage.h"

#include "player/DataFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace TestSupport {

class TestContext final : public Corvane::Common::ModuleContext {
public:
    void Init() override {}
    void Dispose() override {}
};

struct ChangeCounter {
    int count = 0;
    void OnChanged(Game::Model::Player::PlayerDataChanged /*evt*/) { ++count; }
};

// A data folder of its own, definitions loaded from small tables, and a player model over them.
class PlayerModelTest : public testing::Test {
protected:
    void SetUp() override { UseTables(SmallTables()); }
    void TearDown() override
    {
        // The model goes first because it was made over the definitions.
        _model.reset();
        _definitions.reset();
    }

    void UseTables(const std::map<std::string, std::string>& tables)
    {
        _model.reset();
        _definitions.reset();
        _tables = std::make_unique<TableFolder>(tables);
        _store = std::make_unique<Engine::ResourceStore>(_tables->Root());
        _definitions = std::make_unique<Game::Model::Definitions::DefinitionsModel>(_context, *_store, _service);
        _definitions->Init();
        MakeModel();
    }

    // The new model is not started; a test calls Init itself. The data folder stays as it is, so
    // this call followed by Init acts like a restart of the game.
    void MakeModel(Engine::Storage::IFileOperations& operations = Engine::Storage::DefaultFileOperations())
    {
        _model = std::make_unique<Game::Model::Player::PlayerModel>(_context, *_definitions, _random, operations);
    }

    [[nodiscard]] std::filesystem::path PlayerFile() const { return _data / "player.json"; }
    [[nodiscard]] std::filesystem::path BackupFile() const { return _data / "player.json.bak"; }

    DataFolder _data;
    TestContext _context;
    FakeSpreadsheetService _service;
    Engine::Random _random{7};
    std::unique_ptr<TableFolder> _tables;
    std::unique_ptr<Engine::ResourceStore> _store;
    std::unique_ptr<Game::Model::Definitions::DefinitionsModel> _definitions;
    std::unique_ptr<Game::Model::Player::PlayerModel> _model;
    ChangeCounter _changes;
    // The initializer registers the counter before SetUp runs. It must stay below _context and
    // _changes, since members are initialized in the order of their declaration. The counter hangs
    // on the context, so it goes on counting when the model is replaced.
    bool _listening = [this] {
        _context.GetEventAggregator().Register<Game::Model::Player::PlayerDataChanged>(
            Corvane::Common::EventHandler<Game::Model::Player::PlayerDataChanged>::Bind(&_changes,
                &ChangeCounter::OnChanged));
        return true;
    }();
};

} // namespace TestSupport
