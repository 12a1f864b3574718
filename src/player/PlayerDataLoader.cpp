/*
 * Runs the player record through a fixed sequence of changes and logs its texts between the steps.
 * Start does this with the definitions from disk, and Update does it again when the factory is
 * done. Start has to come first, since it makes the saver and the repository that Exercise uses.
 */
#include "player/PlayerDataLoader.h"

#include "engine/core/Debug.h"

using Engine::Debug::Log;

PlayerDataLoader::PlayerDataLoader()
    : definitionsFactory(std::make_unique<Corvane::Definitions::DefinitionsFactory>(_resources, _service))
{
}

void PlayerDataLoader::Start()
{
    // The factory exists from construction, so that whatever drives it can do so before this frame.
    repository = std::make_unique<Corvane::Repository::PlayerDataRepository>();
    fileSaver = std::make_unique<FileSaver>();
    Exercise(fileSaver->LoadDefinitions(), false);
}

void PlayerDataLoader::Update()
{
    // The flag lets the second exercise run only once, although Update keeps being called.
    if (definitionsLoaded || !definitionsFactory->IsDone()) {
        return;
    }
    definitionsLoaded = true;
    Exercise(definitionsFactory->GetDefinitions(), true);
}

void PlayerDataLoader::Exercise(const std::shared_ptr<Corvane::Definitions::Definitions>& definitions,
    bool saveDefinitions)
{
    playerData = Game::Model::Player::PlayerData::CreateNew(definitions, "TestPlayer");
    Log("definitions save:" + definitions->ToJson());
    if (saveDefinitions) {
        fileSaver->SaveDefinitions(*definitions);
    }
    auto logPlayer = [this] {
        Log("string: " + playerData.ToString());
        Log("json: " + playerData.ToJson());
    };
    logPlayer();

    playerData.AddCoins(5);
    playerData.AddGems(6);
    playerData.AddSkin("coinMagnet");
    playerData.AddSkin("test4");
    playerData.AddConsumable("S", 5);
    playerData.AddConsumable("CM", 2);
    playerData.UseConsumable("CM");
    logPlayer();

    // Replaces the player edited above, so the repository receives the one read from
    // TestPlayerJson.
    playerData = Game::Model::Player::PlayerData::LoadFromJson(definitions, TestPlayerJson);
    logPlayer();
    repository->Save(playerData);
}
