// The child of the kill-during-save test: loads the player from the data folder as the game does, then
// adds a coin and saves, for ever, telling the parent each coin count whose save returned. The parent
// kills it at any moment.
//
//   player_save_loop <data folder> <tables folder>

#include "player/PlayerModel.h"

#include "app/ModuleContext.h"
#include "definitions/DefinitionsModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/Storage.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

namespace {

class Context final : public Corvane::Common::ModuleContext {
public:
    void Init() override {}
    void Dispose() override {}
};

// One line per save, written whole with one call so the parent never reads half a number.
void Report(std::int32_t coins)
{
    const std::string line = std::to_string(coins) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        std::_Exit(3);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: player_save_loop <data folder> <tables folder>\n", stderr);
        return 2;
    }
    try {
        Engine::Debug::DefaultLogger().SetConsoleOutput(false);
        Engine::Storage::SetPersistentDataPath(argv[1]);
        Context context;
        const Engine::ResourceStore tables(argv[2]);
        Corvane::Definitions::IdleSpreadsheetService service;
        Game::Model::Definitions::DefinitionsModel definitions(context, tables, service);
        definitions.Init();
        Engine::Random random(1);
        Game::Model::Player::PlayerModel model(context, definitions, random);
        model.Init();
        for (;;) {
            model.AddCoins(1);
            model.Save();
            Report(model.Coins());
        }
    } catch (const std::exception& error) {
        std::fputs(("player_save_loop: " + std::string(error.what()) + "\n").c_str(), stderr);
        return 1;
    }
}
