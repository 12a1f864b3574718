#pragma once

#include "FuzzSupport.h"

#include "definitions/DefinitionsFactory.h"
#include "definitions/TableChecker.h"
#include "engine/resources/ResourceStore.h"

#include <array>
#include <optional>
#include <string>

// One table from the input, the other two small good ones (the shipped stage table would make every run
// slow): the game's loader builds it, and the table
// checker (zarezora --validate-tables) reports on it. Neither may crash or run out of memory; refusing
// is fine.
namespace FuzzSupport {

inline const std::array<std::optional<std::string>, 3>& GoodTables()
{
    static const auto tables = [] {
        const Engine::ResourceStore resources(SourceFolder() / "tests/definitions/fixtures/good");
        std::array<std::optional<std::string>, 3> texts;
        texts[0] = Corvane::Definitions::DefinitionsFactory::ReadTableFile(resources, "game");
        texts[1] = Corvane::Definitions::DefinitionsFactory::ReadTableFile(resources, "stage");
        texts[2] = Corvane::Definitions::DefinitionsFactory::ReadTableFile(resources, "skin");
        return texts;
    }();
    return tables;
}

template <typename Load>
void FuzzTable(std::size_t index, std::string_view text, Load load)
{
    static const bool quiet = Quiet();
    (void)quiet;
    try {
        load(text);
    } catch (const std::exception&) {
    }
    static const Engine::ResourceStore nowhere(std::filesystem::path("/nonexistent"));
    Corvane::Definitions::TableChecker checker(nowhere);
    auto texts = GoodTables();
    texts[index] = std::string(text);
    for (const auto& problem : checker.CheckTexts(texts)) {
        (void)problem.ToString();
    }
}

} // namespace FuzzSupport
