/*
 * Joins the recipes of four sprite groups into one list, moving them across and keeping the
 * groups' order.
 */
#include "asset_generator/Sprites.h"

namespace Tools::AssetGenerator {

std::vector<SpriteRecipe> AllSprites()
{
    std::vector<SpriteRecipe> all;
    for (auto group : {RunnerSprites, ItemSprites, SceneSprites, InterfaceSprites}) {
        for (SpriteRecipe& recipe : group()) {
            all.push_back(std::move(recipe));
        }
    }
    return all;
}

} // namespace Tools::AssetGenerator
