// The player file, as the game reads it at start: repaired, parsed, made a player; and what the game then
// writes must read back to the same player.

#include "FuzzSupport.h"

#include "player/PlayerModel.h"
#include "player/StoredData.h"

#include "definitions/DefinitionsFactory.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/OutsideText.h"

#include <memory>

namespace {

const bool quiet = FuzzSupport::Quiet();

std::shared_ptr<const Corvane::Definitions::Definitions> ShippedDefinitions()
{
    const Engine::ResourceStore resources(FuzzSupport::SourceFolder() / "assets/Resources");
    const auto table = [&](std::string_view name) {
        return *Corvane::Definitions::DefinitionsFactory::ReadTableFile(resources, name);
    };
    return std::make_shared<const Corvane::Definitions::Definitions>(
        Corvane::Definitions::DefinitionsFactory::ReadGameTable(table("game")),
        Corvane::Definitions::DefinitionsFactory::ReadStageTable(table("stage")),
        Corvane::Definitions::DefinitionsFactory::ReadSkinTable(table("skin")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)quiet;
    static const auto definitions = ShippedDefinitions();
    using Game::Model::Player::PlayerModel;
    std::size_t repaired = 0;
    std::string written;
    try {
        const auto player = PlayerModel::ReadPlayerText(definitions, std::string(FuzzSupport::Text(data, size)),
            repaired);
        (void)player.ToString();
        (void)player.ToLeaderBoardApiJson();
        written = player.ToJson();
    } catch (const std::exception&) {
        return 0;
    }
    // The save checks the old file with the stored record alone; it must agree with the player reader.
    try {
        std::string text(FuzzSupport::Text(data, size));
        Engine::Storage::RepairUtf8(text);
        (void)Corvane::Model::StoredData::FromJson(text);
    } catch (const std::exception&) {
        FuzzSupport::Broken("a file the player reader takes is refused by the save's check");
    }
    try {
        std::size_t again = 0;
        if (PlayerModel::ReadPlayerText(definitions, written, again).ToJson() != written || again != 0) {
            FuzzSupport::Broken("a written player file does not read back to the same text");
        }
    } catch (const std::exception&) {
        FuzzSupport::Broken("a written player file cannot be read");
    }
    return 0;
}
