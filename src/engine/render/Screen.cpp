/*
 * Keeps the screen's size and density usable by replacing values that are not positive, and tells
 * listeners of real size changes.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace Engine {

Screen::Screen(int width, int height, float dpi) noexcept
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _dpi(dpi > 0.0F ? dpi : DefaultDpi)
{
}

Rect Screen::SafeArea() const noexcept
{
    if (_safeArea) {
        return *_safeArea;
    }
    return {0.0F, 0.0F, static_cast<float>(_width), static_cast<float>(_height)};
}

void Screen::SetSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after clamping, so SetSize(0, 0) on a 1 x 1 screen stays silent.
    if (width == _width && height == _height) {
        return;
    }
    _width = width;
    _height = height;
    Resized.Invoke(_width, _height);
}

void Screen::SetDpi(float dpi) noexcept { _dpi = dpi > 0.0F ? dpi : DefaultDpi; }

} // namespace Engine
