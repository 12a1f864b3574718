/*
 * Supplies empty lists for the scene and interface groups.
 */
#include "asset_generator/Sprites.h"
namespace Tools::AssetGenerator {

std::vector<SpriteSpec> SceneSprites() { return {}; }
std::vector<SpriteSpec> InterfaceSprites() { return {}; }
}
