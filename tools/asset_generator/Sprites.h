#pragma once

#include "asset_generator/Canvas.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tools::AssetGenerator {

// 9-slice border in pixels: the strips along each edge that keep their size when the sprite stretches.
struct SpriteBorder final {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// How a sprite repeats when laid edge to edge; the atlas pads tiling sprites with their opposite edge.
enum class TileMode { None, Horizontal, Both };

struct SpriteRecipe final {
    std::string name;
    int width = 128;
    int height = 128;
    // Drawing units across the width; the drawing code works in these, whatever the pixel size.
    float unitsWide = 100.0f;
    // Normalised, measured from the sprite's lower-left corner (the engine's convention).
    Vec2 pivot{0.5f, 0.5f};
    std::optional<SpriteBorder> border;
    // Textures tile both ways; parallax layers only sideways.
    TileMode tiles = TileMode::None;
    std::function<void(Canvas&)> draw;
};

// The runner skins, by skin code; the first is the default skin.
[[nodiscard]] const std::vector<std::string>& SkinCodes();
constexpr int WalkFrames = 4;
constexpr int JumpFrames = 2;
constexpr int DeathFrames = 3;

[[nodiscard]] std::vector<SpriteRecipe> RunnerSprites();
// The runner of `skin` in mid-jump, happy, in its 100 x 100 box (feet near y = 95), placed through the
// canvas's current transform; without limbs only the body and the face.
void DrawRunnerInAir(Canvas& canvas, const std::string& skin, bool limbs);
[[nodiscard]] std::vector<SpriteRecipe> ItemSprites();
[[nodiscard]] std::vector<SpriteRecipe> SceneSprites();
[[nodiscard]] std::vector<SpriteRecipe> InterfaceSprites();
// Everything above, in that order; names are unique.
[[nodiscard]] std::vector<SpriteRecipe> AllSprites();

// The sprite shown for a name the atlas does not have.
constexpr const char* PlaceholderSprite = "placeholder";

} // namespace Tools::AssetGenerator
