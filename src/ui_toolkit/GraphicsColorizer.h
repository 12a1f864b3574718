#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Utils {

// A colour and the graphics a state paints with it.
struct GraphicsColorizer final {
    Engine::Color Color = Engine::Color::white;
    std::vector<Engine::Ref<Engine::Graphic>> GraphicsToColorize;
};

} // namespace Utils
