// Loading the packaged tables and reading and writing a player file, each beside a bare JSON parse (or
// dump) of the same text, so the cost of the records over the parser shows.
#include "definitions/DefinitionsFactory.h"
#include "definitions/RecordJson.h"
#include "player/PlayerData.h"

#include "engine/core/Debug.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

// The game runs other threads (web requests, audio), so there shared pointers count their owners with
// atomic operations; a thread started and ended here makes the loader pay the same in the benchmarks.
[[maybe_unused]] const bool RunsAsThreadedAsTheGame = [] {
    std::thread([] {}).join();
    return true;
}();

// The root of the tables comes from a build-time macro, so the benchmark reads the source tree's
// files and not copies beside the executable.
const std::filesystem::path Resources = std::filesystem::path(ZAREZORA_SOURCE_DIR) / "assets/Resources";

// Reads the files on the first call and keeps the texts until exit. The timed loops take the
// reference beforehand, so disk access stays out of their figures. BuildTablesFromText looks its
// tables up with at(), which throws if one of these keys is renamed here alone.
const std::map<std::string, std::string>& TableTexts()
{
    static const std::map<std::string, std::string> texts{
        {"game", Engine::Storage::ReadAllText(Resources / "game.json")},
        {"stage", Engine::Storage::ReadAllText(Resources / "stage.json")},
        {"skin", Engine::Storage::ReadAllText(Resources / "skin.json")},
    };
    return texts;
}

std::shared_ptr<Corvane::Definitions::Definitions> PackagedDefinitions()
{
    const Engine::ResourceStore store(Resources);
    Corvane::Definitions::IdleSpreadsheetService service;
    Corvane::Definitions::DefinitionsFactory factory(store, service);
    factory.CallDrive();
    return factory.GetDefinitions();
}

// The player's device id lands in a data folder of the benchmark's own, removed at exit; the loader's
// log lines would drown the figures.
void UseScratchDataFolder()
{
    struct Scratch {
        // The process id keeps two benchmark runs at the same time from sharing a folder, and one
        // from deleting the other's files at exit.
        Scratch() : path(std::filesystem::temp_directory_path() / ("zarezora-bench-" + std::to_string(::getpid())))
        {
            Engine::Storage::SetPersistentDataPath(path);
            Engine::Debug::DefaultLogger().SetConsoleOutput(false);
        }
        ~Scratch()
        {
            // The error_code overload reports failure without throwing a filesystem error, which
            // would end the program if it left a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    // A function-local static: the first call redirects the path and silences the console, later
    // calls do nothing, and the destructor runs at normal exit.
    static const Scratch scratch;
}

// Builds one sample player on first use and hands the same text to the four player benchmarks, so
// the record and bare JSON figures describe equal input.
const std::string& PlayerFileText()
{
    static const std::string text = [] {
        // Has to precede CreateNew, or the device id would be written under whatever data path was
        // set before.
        UseScratchDataFolder();
        auto player = Game::Model::Player::PlayerData::CreateNew(PackagedDefinitions(), "Wasabi4711");
        player.AddCoins(1234);
        player.AddSkin("california");
        player.AddSkin("shrimp");
        player.SelectSkin("shrimp");
        player.AddConsumable("S", 4);
        player.AddConsumable("CM", 2);
        player.AddConsumable("plus_pp", 1);
        player.AddRevenue(4.99F);
        return player.ToJson();
    }();
    return text;
}

void LoadPackagedTables(benchmark::State& state)
{
    UseScratchDataFolder();
    for (auto _ : state) {
        // The returned pointer dies within the iteration, so releasing the definitions is timed
        // along with building them.
        benchmark::DoNotOptimize(PackagedDefinitions());
    }
    state.SetLabel("files, records, stage grids");
}
BENCHMARK(LoadPackagedTables)->Unit(benchmark::kMicrosecond);

void BuildTablesFromText(benchmark::State& state)
{
    const auto& texts = TableTexts();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Corvane::Definitions::DefinitionsFactory::ReadGameTable(texts.at("game")));
        benchmark::DoNotOptimize(Corvane::Definitions::DefinitionsFactory::ReadStageTable(texts.at("stage")));
        benchmark::DoNotOptimize(Corvane::Definitions::DefinitionsFactory::ReadSkinTable(texts.at("skin")));
    }
    state.SetLabel("records and stage grids from text");
}
BENCHMARK(BuildTablesFromText)->Unit(benchmark::kMicrosecond);

void BareParseOfTheTables(benchmark::State& state)
{
    const auto& texts = TableTexts();
    for (auto _ : state) {
        // One iteration covers the three texts, matching one iteration of BuildTablesFromText, so
        // the two times can be compared directly.
        for (const auto& [name, text] : texts) {
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        }
    }
    state.SetLabel("nlohmann::json::parse of the same text");
}
BENCHMARK(BareParseOfTheTables)->Unit(benchmark::kMicrosecond);

// The anchor for the loader: the same text parsed into the JSON the loader reads records from (members
// kept in order, floats). The loader reads a plain stage table, most of the text, straight from the text
// without that tree, so what it adds to a parse is the records and stage grids less the tree it skips.
void BareRecordParseOfTheTables(benchmark::State& state)
{
    const auto& texts = TableTexts();
    for (auto _ : state) {
        for (const auto& [name, text] : texts) {
            benchmark::DoNotOptimize(Corvane::Definitions::RecordJson::parse(text));
        }
    }
    state.SetLabel("record JSON parse of the same text");
}
BENCHMARK(BareRecordParseOfTheTables)->Unit(benchmark::kMicrosecond);

void ParsePlayerFile(benchmark::State& state)
{
    const auto definitions = PackagedDefinitions();
    const std::string& text = PlayerFileText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Game::Model::Player::PlayerData::LoadFromJson(definitions, text));
    }
    // Total bytes over the whole run, which the library turns into a rate: 1000 iterations over a
    // 500-byte text would count 500,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParsePlayerFile);

void BareParsePlayerFile(benchmark::State& state)
{
    const std::string& text = PlayerFileText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BareParsePlayerFile);

void WritePlayerFile(benchmark::State& state)
{
    const auto player = Game::Model::Player::PlayerData::LoadFromJson(PackagedDefinitions(), PlayerFileText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.ToJson());
    }
}
BENCHMARK(WritePlayerFile);

void BareDumpPlayerFile(benchmark::State& state)
{
    // Parsed once outside the loop, so the loop times serialisation alone; dump() without
    // arguments writes compact text with no indentation.
    const auto json = nlohmann::json::parse(PlayerFileText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(json.dump());
    }
}
BENCHMARK(BareDumpPlayerFile);

} // namespace
