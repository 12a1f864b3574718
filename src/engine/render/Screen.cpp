#include "engine/render/Screen.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

namespace {

// The world has no service slots of its own, so the screens bound to worlds are kept here. Only a
// Screen writes to it, and every Screen removes itself before it goes.
std::unordered_map<const World*, Screen*>& Bindings()
{
    static std::unordered_map<const World*, Screen*> bindings;
    return bindings;
}

} // namespace

Screen::Screen(int width, int height, float dpi) noexcept
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _dpi(dpi > 0.0F ? dpi : DefaultDpi)
{
}

Screen::~Screen() { Unbind(); }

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
    if (width == _width && height == _height) {
        return;
    }
    _width = width;
    _height = height;
    Resized.Invoke(_width, _height);
}

void Screen::SetDpi(float dpi) noexcept { _dpi = dpi > 0.0F ? dpi : DefaultDpi; }

void Screen::Bind(const World& world)
{
    Unbind();
    auto& bindings = Bindings();
    if (auto found = bindings.find(&world); found != bindings.end() && found->second != this) {
        found->second->_world = nullptr;
    }
    bindings[&world] = this;
    _world = &world;
}

void Screen::Unbind() noexcept
{
    if (_world == nullptr) {
        return;
    }
    auto& bindings = Bindings();
    if (auto found = bindings.find(_world); found != bindings.end() && found->second == this) {
        bindings.erase(found);
    }
    _world = nullptr;
}

Screen* Screen::Of(const World& world) noexcept
{
    const auto& bindings = Bindings();
    const auto found = bindings.find(&world);
    return found != bindings.end() ? found->second : nullptr;
}

} // namespace Engine
