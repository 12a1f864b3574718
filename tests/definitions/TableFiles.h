/*
 * Supplies table texts and a folder to put them in for tests that need definitions on disk or from
 * a server. SmallTables maps a table name to its JSON rows, and TableFolder writes such a map out
 * as files, so the two can be combined or used apart.
 */
#pragma once

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"

#include "engine/storage/TempFolder.h"

#include <map>
#include <string>

namespace TestSupport {

// Small valid tables: a game row, two stages (levels 0..2 and 3 up) and three skins.
inline const std::map<std::string, std::string>& SmallTables()
{
    // Built once, on first use, and safe to reach from several threads, as server handlers do. A
    // stage takes five rows: the first carries id and levels, the other four only their cells, so
    // the two stages make ten rows.
    static const std::map<std::string, std::string> tables{
        {"game",
            R"([{"velocity":8.5,"scorePerColumn":10,"stageClearMultiplicator":1.5,"shieldDuration":5,"hitPoints":3,"defaultSkinCode":"nigiri","videoAdsRevivalCount":1}])"},
        {"stage",
            R"([{"id":1,"minLevel":0,"maxLevel":2,"columnJoin":";C;C;;F"},{"columnJoin":";;H;;F"},{"columnJoin":""},{"columnJoin":";W"},{"columnJoin":";;;;F"},)"
            R"({"id":2,"minLevel":3,"maxLevel":999999,"columnJoin":"A1;;;;;;F"},{"columnJoin":""},{"columnJoin":""},{"columnJoin":""},{"columnJoin":""}])"},
        {"skin", R"([{"code":"nigiri","coins":0},{"code":"california","coins":500},{"code":"shrimp","coins":900}])"},
    };
    return tables;
}

// A Resources folder holding the named tables (as <name>.json).
class TableFolder final {
public:
    explicit TableFolder(const std::map<std::string, std::string>& tables)
    {
        // Created before any file is written, and also when the map is empty, so Root always names
        // an existing folder after construction.
        Engine::Storage::CreateFolder(Root());
        for (const auto& [name, rows] : tables) {
            Engine::Storage::WriteTextAtomically(Root() / (name + ".json"), rows);
        }
    }
    [[nodiscard]] std::filesystem::path Root() const { return _folder / "Resources"; }

private:
    TempFolder _folder;
};

} // namespace TestSupport
