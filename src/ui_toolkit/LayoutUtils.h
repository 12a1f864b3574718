#pragma once

#include "engine/ui/GridLayoutGroup.h"

#include <cstdint>

namespace Utils {

class LayoutUtils final {
public:
    LayoutUtils() = delete;

    // How many columns of cells the grid's rectangle holds across, inside its left and right margins.
    [[nodiscard]] static std::int32_t GetGridSizeHorizontal(const Engine::GridLayoutGroup& grid);
};

} // namespace Utils
