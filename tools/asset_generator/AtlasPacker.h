#pragma once

#include <vector>

namespace Tools::AssetGenerator {

struct PackedRect final {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct AtlasLayout final {
    int width = 0;
    int height = 0;
    // One rect per input size, in input order; each keeps `padding` free pixels on every side inside
    // the atlas, so neighbours never bleed into each other when the atlas is filtered.
    std::vector<PackedRect> rects;
};

// Packs the sizes into the smallest power-of-two atlas (by area, then squarer) no larger than
// maxSize on a side, then cuts its height to the rows its pieces reach, so the height is seldom a
// power of two. Throws std::invalid_argument for a size that is not positive and
// std::runtime_error when the sizes do not fit.
[[nodiscard]] AtlasLayout PackAtlas(const std::vector<PackedRect>& sizes, int padding, int maxSize);

} // namespace Tools::AssetGenerator
