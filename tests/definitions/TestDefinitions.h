/*
 * Builds definitions in memory, for tests that need neither table files nor a server. MakeSkin
 * fills a single skin, and MakeDefinitions combines five of them with a game row and two stages.
 * The values are set here independently of the JSON tables used by other tests, so a change in one
 * place does not carry over to the other.
 */
#pragma once

#include "definitions/Definitions.h"
#include "definitions/GridObjectFactory.h"

#include <memory>
#include <string>

namespace TestSupport {

// Gems are fixed at 0. The result points to a const copy, so a skin cannot be changed through it
// once made.
inline std::shared_ptr<const Corvane::Definitions::Skin> MakeSkin(std::string code, std::int32_t coins,
    std::int32_t minScore = 0, std::string description = "")
{
    Corvane::Definitions::Skin skin;
    skin.code = std::move(code);
    skin.description = std::move(description);
    skin.coins = coins;
    skin.gems = 0;
    skin.minScore = minScore;
    return std::make_shared<const Corvane::Definitions::Skin>(skin);
}

// Small definitions: hit points 3, two revivals, the default skin "nigiri" and the four shop skins.
inline std::shared_ptr<Corvane::Definitions::Definitions> MakeDefinitions(std::int32_t hitPoints = 3,
    std::string defaultSkin = "nigiri")
{
    Corvane::Definitions::Game game;
    game.velocity = 1.49F;
    game.scorePerColumn = 10;
    game.stageClearMultiplicator = 1.5F;
    game.shieldDuration = 5;
    game.hitPoints = hitPoints;
    // Not compared with the skins below: a code outside the five gives definitions whose default
    // skin is absent from the map.
    game.defaultSkinCode = std::move(defaultSkin);
    game.videoAdsRevivalCount = 2;

    const Corvane::Definitions::GridObjectFactory factory;
    Corvane::Definitions::Definitions::StageList stages;
    // Levels 0 to 2 belong to the first stage and 3 upwards to the second, so no level from 0 on
    // is left without one. In both, the grid length equals the column of the finish "F": 4 and 7.
    stages.push_back(std::make_shared<const Corvane::Definitions::Stage>(1, 0, 2,
        Corvane::Definitions::Stage::GridObjectList{factory.Create("C", 0, 1), factory.Create("F", 2, 4)}, 4));
    stages.push_back(std::make_shared<const Corvane::Definitions::Stage>(2, 3, 999999,
        Corvane::Definitions::Stage::GridObjectList{factory.Create("F", 0, 7)}, 7));

    Corvane::Definitions::Definitions::SkinMap skins;
    for (const auto& skin : {MakeSkin("nigiri", 0), MakeSkin("california", 100, 10), MakeSkin("sashimi", 200, 20),
             MakeSkin("shrimp", 300, 30), MakeSkin("uramaki", 400, 40)}) {
        // Keyed by the skin's own code. emplace keeps the first entry of a key, so a repeated code
        // would be dropped silently.
        skins.emplace(skin->Code(), std::shared_ptr<const Corvane::Definitions::Skin>(skin));
    }
    return std::make_shared<Corvane::Definitions::Definitions>(game, stages, skins);
}

} // namespace TestSupport
