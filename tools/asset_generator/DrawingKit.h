#pragma once

#include "asset_generator/Canvas.h"

namespace Tools::AssetGenerator {

// Small pieces several sprites share, so they look alike.
enum class Eyes { Open, Happy, Crossed, Wide };
enum class Mouth { Smile, Open, Oh };

// A face centred on `center`, `size` 1 for a runner-sized face.
void DrawFace(Canvas& canvas, Vec2 center, float size, Eyes eyes, Mouth mouth);
// A four-point twinkle.
[[nodiscard]] Shape Twinkle(Vec2 center, float radius);
// A soft white gloss spot, the highlight that makes a shape look round.
void DrawGloss(Canvas& canvas, Vec2 center, Vec2 radii, float rotation, float opacity);
// The gold coin, centred, with its radius.
void DrawCoin(Canvas& canvas, Vec2 center, float radius);
// The faceted wasabi gem filling roughly a box of the given half size.
void DrawGem(Canvas& canvas, Vec2 center, float halfSize);
void DrawHeart(Canvas& canvas, Vec2 center, float size, bool full);

} // namespace Tools::AssetGenerator
