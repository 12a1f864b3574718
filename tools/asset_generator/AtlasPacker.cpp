/*
 * Arranges sprite rectangles on one page by trying power-of-two page sizes from the smallest area
 * up until one holds them all. For each candidate size the packer starts from an empty page and
 * places the sprites in a fixed order, tallest first, along a skyline of occupied heights. Sprites
 * are handled by index, so the result comes back in input order whatever the placing order was.
 * The page that fits is finally trimmed to the rows in use.
 */
#include "asset_generator/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

namespace Tools::AssetGenerator {

namespace {

// A horizontal stretch of the skyline. The segments run from left to right without gaps and
// together span the whole page width, which the searches below depend on.
struct Segment final {
    int x;
    int y; // the first free row below everything placed over this stretch
    int width;
};

// Skyline packing, lowest-top first: cheap and dense enough for a few hundred sprites of similar sizes.
std::optional<std::vector<PackedRect>> PackSkyline(const std::vector<PackedRect>& sizes,
    const std::vector<std::size_t>& order, int binWidth, int binHeight, int padding)
{
    std::vector<Segment> skyline{{0, 0, binWidth}};
    std::vector<PackedRect> placed(sizes.size());
    for (std::size_t index : order) {
        // The padding is reserved on both sides here, so the search only deals with outer sizes.
        const int w = sizes[index].width + 2 * padding;
        const int h = sizes[index].height + 2 * padding;
        int bestTop = binHeight + 1;
        int bestWaste = 0;
        std::size_t bestSegment = skyline.size();
        for (std::size_t s = 0; s < skyline.size(); ++s) {
            // Segments are sorted by x, so all later ones would stick out on the right as well.
            if (skyline[s].x + w > binWidth) {
                break;
            }
            // The rect rests on the highest segment it spans.
            int top = 0;
            int covered = 0;
            for (std::size_t k = s; k < skyline.size() && covered < w; ++k) {
                top = std::max(top, skyline[k].y);
                covered += skyline[k].width;
            }
            if (top + h > binHeight) {
                continue;
            }
            // Waste is the area buried under the rect. A rect 10 wide over a segment 6 wide at y 4
            // and one 8 wide at y 1 rests at 4 and loses (4 - 1) * 4 = 12.
            int waste = 0;
            covered = 0;
            for (std::size_t k = s; k < skyline.size() && covered < w; ++k) {
                const int span = std::min(skyline[k].width, w - covered);
                waste += (top - skyline[k].y) * span;
                covered += span;
            }
            // The strict comparisons keep the leftmost place when both top and waste are equal.
            if (top < bestTop || (top == bestTop && waste < bestWaste)) {
                bestTop = top;
                bestWaste = waste;
                bestSegment = s;
            }
        }
        // One sprite without a place rules out this page size, and the caller goes on to the next.
        if (bestSegment == skyline.size()) {
            return std::nullopt;
        }
        const int x = skyline[bestSegment].x;
        // The stored rect is the sprite itself, moved in by the padding; the skyline keeps the
        // outer size.
        placed[index] = {x + padding, bestTop + padding, sizes[index].width, sizes[index].height};
        // Replace the stretch under the rect by one segment at its bottom edge.
        std::vector<Segment> next;
        next.reserve(skyline.size() + 2);
        for (std::size_t k = 0; k < bestSegment; ++k) {
            next.push_back(skyline[k]);
        }
        next.push_back({x, bestTop + h, w});
        const int end = x + w;
        for (std::size_t k = bestSegment; k < skyline.size(); ++k) {
            const int segEnd = skyline[k].x + skyline[k].width;
            if (segEnd <= end) {
                continue;
            }
            // A segment that reaches past the rect keeps only its right-hand rest: one from 6 to
            // 14 under a rect ending at 10 becomes 10 to 14.
            const int start = std::max(skyline[k].x, end);
            next.push_back({start, skyline[k].y, segEnd - start});
        }
        // Neighbouring segments at the same height join, so later wide rects find room.
        skyline.clear();
        for (const Segment& seg : next) {
            if (!skyline.empty() && skyline.back().y == seg.y) {
                skyline.back().width += seg.width;
            } else {
                skyline.push_back(seg);
            }
        }
    }
    return placed;
}

} // namespace

AtlasLayout PackAtlas(const std::vector<PackedRect>& sizes, int padding, int maxSize)
{
    if (padding < 0 || maxSize <= 0) {
        throw std::invalid_argument("atlas padding and size limit must not be negative");
    }
    long long area = 0;
    int widest = 1;
    int tallest = 1;
    for (const PackedRect& size : sizes) {
        if (size.width <= 0 || size.height <= 0) {
            throw std::invalid_argument("atlas sprites must have a positive size");
        }
        widest = std::max(widest, size.width + 2 * padding);
        tallest = std::max(tallest, size.height + 2 * padding);
        // Summed in 64 bits, since many large sprites could exceed an int.
        area += static_cast<long long>(size.width + 2 * padding) * (size.height + 2 * padding);
    }
    if (widest > maxSize || tallest > maxSize) {
        throw std::runtime_error("a sprite is larger than the atlas limit of " + std::to_string(maxSize) + " pixels");
    }
    // Tallest first, then widest: shelves fill evenly.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Only indices are sorted, and a stable sort keeps equal sizes in input order, so the same
    // input gives the same page.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) {
            return sizes[a].height > sizes[b].height;
        }
        return sizes[a].width > sizes[b].width;
    });
    struct Candidate final {
        int width;
        int height;
    };
    std::vector<Candidate> candidates;
    // Sides double from 1, so a limit that is not a power of two is never reached: with 1000 the
    // largest side tried is 512.
    for (int w = 1; w <= maxSize; w *= 2) {
        for (int h = 1; h <= maxSize; h *= 2) {
            // Enough area is necessary but no guarantee, so this only weeds out hopeless sizes
            // before the real packing.
            if (w >= widest && h >= tallest && static_cast<long long>(w) * h >= area) {
                candidates.push_back({w, h});
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        const long long areaA = static_cast<long long>(a.width) * a.height;
        const long long areaB = static_cast<long long>(b.width) * b.height;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        // At equal area the squarer page wins: 512x512 has skew 1 and comes before 1024x256 with
        // skew 4.
        const int skewA = std::max(a.width, a.height) / std::min(a.width, a.height);
        const int skewB = std::max(b.width, b.height) / std::min(b.width, b.height);
        if (skewA != skewB) {
            return skewA < skewB;
        }
        return a.width > b.width; // wide atlases before tall ones
    });
    for (const Candidate& candidate : candidates) {
        if (auto rects = PackSkyline(sizes, order, candidate.width, candidate.height, padding)) {
            // The page ends below its last piece: rows nothing uses would only cost memory once loaded.
            int used = 1;
            // The lower padding counts as used. With no sprites at all the result is a 1x1 page
            // without rects.
            for (const PackedRect& rect : *rects) {
                used = std::max(used, rect.y + rect.height + padding);
            }
            return {candidate.width, used, std::move(*rects)};
        }
    }
    throw std::runtime_error(
        "the sprites do not fit in an atlas of " + std::to_string(maxSize) + "x" + std::to_string(maxSize) + " pixels");
}

} // namespace Tools::AssetGenerator
