#pragma once

#include "player/FileSaver.h"
#include "player/PlayerData.h"
#include "player/PlayerDataRepository.h"

#include "definitions/DefinitionsFactory.h"
#include "engine/core/Component.h"
#include "engine/resources/ResourceStore.h"

#include <memory>
#include <string_view>

// A diagnostic component for a test scene: exercises the player record against stored definitions,
// logging its text and JSON along the way, and stores the result as "savedFiles/playerData.json".
// Before its first frame it reads "savedFiles/definitions.json"; afterwards, once its definitions
// factory reports three tables in (something else has to drive it), it runs again with those
// definitions and stores them too. Nothing in the game's scenes uses it.
class PlayerDataLoader final : public Engine::Behaviour {
public:
    // The player the exercise ends with, as its file would hold it.
    static constexpr std::string_view TestPlayerJson =
        R"({"playerName":"TestPlayer","highScore":1200,"currentScore":0,"level":1,"coins":350,"gems":12,)"
        R"("skins":["california","sashimi"],"consumables":[{"code":"S","count":3},{"code":"plus_pp","count":1}],)"
        R"("music":false,"sound":true,"videoWatchCount":4,"revenue":2.99,"selectedSkin":"california"})";

    PlayerDataLoader();

    void Start() override;
    void Update() override;

    [[nodiscard]] Corvane::Definitions::DefinitionsFactory& DefinitionsFactory() noexcept
    {
        return *definitionsFactory;
    }
    [[nodiscard]] const Game::Model::Player::PlayerData& PlayerData() const noexcept { return playerData; }

private:
    void Exercise(const std::shared_ptr<Corvane::Definitions::Definitions>& definitions, bool saveDefinitions);

    Engine::ResourceStore _resources;
    // Answers nothing: the loader's own factory is never started by it.
    Corvane::Definitions::IdleSpreadsheetService _service;
    Game::Model::Player::PlayerData playerData;
    std::unique_ptr<Corvane::Repository::PlayerDataRepository> repository;
    bool definitionsLoaded = false;
    std::unique_ptr<Corvane::Definitions::DefinitionsFactory> definitionsFactory;
    std::unique_ptr<FileSaver> fileSaver;
};
