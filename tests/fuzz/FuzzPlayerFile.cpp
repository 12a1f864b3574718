// The player file, as the game reads it at start: repaired, parsed, made a player; and what the game then
// writes must read back to the same player.

#include "FuzzSupport.h"

#include "player/PlayerModel.h"

#include "definitions/DefinitionsFactory.h"
#include "engine/resources/ResourceStore.h"

#include <memory>

namespace {

// At namespace scope this runs before the function below does its work, so the log is already
// quiet when the tables are read.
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
    // The tables are read at the first input and shared by the later ones. The call stands outside
    // the try block, so an exception while they load is not taken for a refused input.
    static const auto definitions = ShippedDefinitions();
    using Game::Model::Player::PlayerModel;
    std::string written;
    try {
        const auto read = PlayerModel::ReadPlayerText(definitions, std::string(FuzzSupport::Text(data, size)));
        if (read.player.PlayerName().size() > PlayerModel::MaxNameBytes) {
            FuzzSupport::Broken("a name longer than the player model keeps was read");
        }
        (void)read.player.ToString();
        (void)read.player.ToLeaderBoardApiJson();
        written = read.player.ToJson();
    } catch (const std::exception&) {
        return 0;
    }
    try {
        const auto again = PlayerModel::ReadPlayerText(definitions, written);
        // The first reading may repair the input, but the text made from the resulting player must
        // need no repair and must give the same text again. Broken does not throw, it aborts, so
        // the catch below sees only what the reading or ToJson throws.
        if (again.player.ToJson() != written || !again.repairs.empty()) {
            FuzzSupport::Broken("a written player file does not read back to the same text");
        }
    } catch (const std::exception&) {
        FuzzSupport::Broken("a written player file cannot be read");
    }
    return 0;
}
