/*
 * Names the shared colours as compile-time constants, each converted from "#rrggbb" text by
 * Color::Hex. Drawing code uses them directly or derives tones on the spot, as RunnerSprites.cpp
 * does with Shade and WithAlpha. Changing a value therefore also moves the tones derived from it.
 */
#pragma once

#include "asset_generator/Color.h"

// One palette for every sprite, so the game reads as one piece: warm, saturated, with plum outlines.
namespace Tools::AssetGenerator::Palette {

// Also tints the runner's ground shadow, at 18 percent opacity.
constexpr Color Outline = Color::Hex("#3b2439");
// The runner's far arm and leg use this shaded by -0.25, so it needs room to go darker.
constexpr Color Limb = Color::Hex("#5c3656");
constexpr Color White = Color::Hex("#ffffff");
constexpr Color Blush = Color::Hex("#ff7aa2");

// As a roll's coat, its red channel also seeds the speck layout, so changing that channel moves
// the specks. The same holds for Tobiko.
constexpr Color Rice = Color::Hex("#fffaf0");
constexpr Color RiceShade = Color::Hex("#ece2d0");
constexpr Color Salmon = Color::Hex("#ff8a57");
constexpr Color SalmonFat = Color::Hex("#ffd6bf");
constexpr Color Tuna = Color::Hex("#e8405a");
constexpr Color TunaFat = Color::Hex("#ff9aa8");
constexpr Color Shrimp = Color::Hex("#ff9a62");
constexpr Color ShrimpBand = Color::Hex("#fff1e3");
constexpr Color ShrimpTail = Color::Hex("#f4512c");
constexpr Color Nori = Color::Hex("#2e4a37");
constexpr Color Avocado = Color::Hex("#a6d24e");
constexpr Color Cucumber = Color::Hex("#4fa84a");
constexpr Color Crab = Color::Hex("#ff5e5e");
constexpr Color Tobiko = Color::Hex("#ff8a1f");
constexpr Color SesameDark = Color::Hex("#3a2c2a");
constexpr Color SesameLight = Color::Hex("#f3dfb5");
constexpr Color Shiso = Color::Hex("#5cc25a");

constexpr Color Gold = Color::Hex("#ffd23f");
// Deep and Light tones are separate values, not computed from the base, so recolouring the base
// leaves them behind.
constexpr Color GoldDeep = Color::Hex("#f2a516");
constexpr Color GoldLight = Color::Hex("#fff3a6");
constexpr Color Wasabi = Color::Hex("#7fdc5a");
constexpr Color WasabiDeep = Color::Hex("#38a94a");
constexpr Color WasabiLight = Color::Hex("#dcffc0");
constexpr Color Heart = Color::Hex("#ff4d6d");
constexpr Color HeartLight = Color::Hex("#ffb3c1");
constexpr Color Empty = Color::Hex("#e9d9e2");
constexpr Color Shield = Color::Hex("#4aa3ff");
constexpr Color ShieldDeep = Color::Hex("#2f6fe0");
constexpr Color Magnet = Color::Hex("#ff4f4f");
constexpr Color Steel = Color::Hex("#e4e6f2");

constexpr Color SkyTop = Color::Hex("#5ec2ff");
constexpr Color SkyMid = Color::Hex("#a8e3ff");
constexpr Color SkyLow = Color::Hex("#fff1d2");
// Equal to White but separate, so clouds can be tinted alone.
constexpr Color Cloud = Color::Hex("#ffffff");
constexpr Color MountainFar = Color::Hex("#9ccfe0");
constexpr Color MountainNear = Color::Hex("#86c9a6");
constexpr Color Snow = Color::Hex("#f7fbff");
constexpr Color Bush = Color::Hex("#6cc36f");
constexpr Color BushDeep = Color::Hex("#4aa35a");
constexpr Color Blossom = Color::Hex("#ffb7d0");
constexpr Color Bark = Color::Hex("#8a5a44");
constexpr Color Bamboo = Color::Hex("#e9cf7e");
constexpr Color BambooDeep = Color::Hex("#caa756");
constexpr Color Twine = Color::Hex("#b4483a");
constexpr Color Torii = Color::Hex("#f0473c");
constexpr Color Pit = Color::Hex("#2b1a2b");

constexpr Color Cream = Color::Hex("#fff6e3");
constexpr Color CreamDeep = Color::Hex("#ffe3b3");
constexpr Color Orange = Color::Hex("#ffa23a");
constexpr Color OrangeDeep = Color::Hex("#e0651f");
constexpr Color Green = Color::Hex("#5fd068");
constexpr Color GreenDeep = Color::Hex("#2f9b4a");
constexpr Color Plum = Color::Hex("#7a4a8c");

} // namespace Tools::AssetGenerator::Palette
