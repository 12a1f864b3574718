#include "asset_generator/Sprites.h"

namespace Tools::AssetGenerator {

std::vector<SpriteSpec> AllSprites() {
    std::vector<SpriteSpec> all;
    for (auto group : {RunnerSprites, ItemSprites, SceneSprites, InterfaceSprites}) {
        for (SpriteSpec& spec : group()) {
            all.push_back(std::move(spec));
        }
    }
    return all;
}

} // namespace Tools::AssetGenerator
