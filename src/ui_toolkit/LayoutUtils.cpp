#include "ui_toolkit/LayoutUtils.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Utils {

std::int32_t LayoutUtils::GetGridSizeHorizontal(const Engine::GridLayoutGroup& grid)
{
    const float width = grid.GetRectTransform().GetRect().width - static_cast<float>(grid.Padding().Horizontal());
    // n columns take n cells and n - 1 gaps; one gap more on the width makes that n × (cell + gap).
    const float spacing = grid.Spacing().x;
    const float columns = (spacing + width) / std::max(spacing + grid.CellSize().x, 1.0F);
    return Engine::Mathf::ToIntSaturated(std::trunc(columns));
}

} // namespace Utils
