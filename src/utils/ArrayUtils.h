#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace Utils {

class ArrayUtils final {
public:
    ArrayUtils() = delete;

    // Whether two items count as one; the earlier item is the first argument.
    template <typename T>
    using IsEqualComparison = std::function<bool(const T& earlier, const T& item)>;

    // The first occurrence of every group of equal items, in order of first appearance, and in
    // `itemCounts` how many items fell on each.
    template <typename T>
    [[nodiscard]] static std::vector<T> GenerateUniqueWithCounts(std::span<const T> items,
        const IsEqualComparison<T>& isEqualComparison, std::vector<int>& itemCounts)
    {
        std::vector<T> unique;
        itemCounts.clear();
        for (const T& item : items) {
            std::size_t index = 0;
            while (index < unique.size() && !isEqualComparison(unique[index], item)) {
                ++index;
            }
            if (index == unique.size()) {
                unique.push_back(item);
                itemCounts.push_back(1);
            } else {
                ++itemCounts[index];
            }
        }
        return unique;
    }
};

} // namespace Utils
