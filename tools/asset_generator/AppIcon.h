#pragma once

#include "asset_generator/Sprites.h"

#include <array>

namespace Tools::AssetGenerator {

// The sizes desktops look for in the hicolor icon theme.
constexpr std::array<int, 7> AppIconSizes{16, 32, 48, 64, 128, 256, 512};
// The icon's name in the theme, which the desktop entry refers to.
constexpr const char* AppIconName = "zarezora";
// The size the game itself loads as its window icon.
constexpr int WindowIconSize = 128;

// The application icon at `size` x `size` pixels: the runner leaping over its lane on a rounded sky
// tile. Every size is drawn afresh rather than scaled down; the small ones leave out the fine detail
// and get relatively heavier lines, so they still read at 16 pixels.
[[nodiscard]] SpriteRecipe AppIcon(int size);

} // namespace Tools::AssetGenerator
