/*
 * Lays children out in a grid of equal cells, with the column or row count either fixed or taken
 * from the space there is. The two Calculate methods report the space the grid wants.
 * SetLayoutHorizontal then only sizes the children, and SetLayoutVertical positions them on both
 * axes, because a child's column can depend on the row count, which may come from the height.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

namespace {

// Rounds up, so a partly filled line counts as a whole one: 7 children at 3 per line give (7 + 2)
// / 3 = 3 lines. A non-positive `per` returns the count instead of dividing by zero.
int CeilDiv(int count, int per) noexcept { return per <= 0 ? count : (count + per - 1) / per; }

} // namespace

int GridLayoutGroup::CellsThatFit(float space, int axis) const
{
    const float step = _cellSize[axis] + _spacing[axis];
    if (step <= 0.0F) {
        return INT_MAX;
    }
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    // n cells have only n - 1 gaps, so one spacing is added to the space before dividing. With
    // cells of 100, spacing 10 and no padding, a width of 320 gives 330 / 110 = 3 cells; without
    // the addition it would give 2. The 0.001 keeps rounding errors from losing a cell that fits
    // exactly.
    const float fit = std::floor((space - padding + _spacing[axis] + 0.001F) / step);
    // Written as a negation so that NaN also ends up here. At least one cell is reported even when
    // none fits, as callers divide by the result.
    if (!(fit >= 1.0F)) {
        return 1;
    }
    return fit >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns, the square root rounded
        // up.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = static_cast<float>(Padding().Horizontal());
    // The last column has no gap after it, hence the spacing taken off: 3 columns of 100 with
    // spacing 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
        padding + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0F, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // Reads the current width, so the width must be settled before this runs or the row count
        // will be out of date.
        minRows = CeilDiv(count, CellsThatFit(GetRectTransform().GetRect().width, 0));
    }
    const float space = static_cast<float>(Padding().Vertical())
        + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(space, space, -1.0F, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    // Sizes first, so the vertical pass places cells that already have their size.
    for (RectTransform* child : RectChildren()) {
        child->SetAnchors(Vector2::up, Vector2::up);
        child->SetSizeDelta(_cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical()
{
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    // An empty grid must stop here: the clamps below would get an upper bound of 0 under a lower
    // bound of 1, which std::clamp does not allow.
    if (count == 0) {
        return;
    }
    const Rect rect = GetRectTransform().GetRect();
    int cellCountX = 1;
    int cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        cellCountY = std::max(1, CeilDiv(count, cellCountX));
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        cellCountX = std::max(1, CeilDiv(count, cellCountY));
    } else {
        cellCountX = CellsThatFit(rect.width, 0);
        cellCountY = CellsThatFit(rect.height, 1);
    }
    // The corner's value holds two flags: its remainder by 2 mirrors the columns, its half mirrors
    // the rows, and 3 does both.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis = 1;
    int actualCellCountX = 1;
    int actualCellCountY = 1;
    if (_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, count);
        // Counts the rows in use, not those allowed: 5 children in 4 fixed rows get 2 columns, so
        // they fill only 3 rows.
        actualCellCountY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, count);
        actualCellCountX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const Vector2 requiredSpace{static_cast<float>(actualCellCountX) * _cellSize.x
            + static_cast<float>(actualCellCountX - 1) * _spacing.x,
        static_cast<float>(actualCellCountY) * _cellSize.y + static_cast<float>(actualCellCountY - 1) * _spacing.y};
    // The offset is worked out from the block of cells in use, so unused columns or rows do not
    // shift the alignment.
    const Vector2 startOffset{GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
    for (int i = 0; i < count; ++i) {
        int positionX = 0;
        int positionY = 0;
        if (_startAxis == Axis::Horizontal) {
            // With 3 cells per line, child 5 lands in column 2 of row 1 here, and in column 1 of
            // row 2 when filling goes down the columns.
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        if (cornerX == 1) {
            // Mirrors within the columns in use: of 3, column 0 becomes 2.
            positionX = actualCellCountX - 1 - positionX;
        }
        if (cornerY == 1) {
            positionY = actualCellCountY - 1 - positionY;
        }
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, startOffset.x + (_cellSize.x + _spacing.x) * static_cast<float>(positionX),
            _cellSize.x, 1.0F);
        SetChildAlongAxis(child, 1, startOffset.y + (_cellSize.y + _spacing.y) * static_cast<float>(positionY),
            _cellSize.y, 1.0F);
    }
}

} // namespace Engine
