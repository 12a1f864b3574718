#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui_toolkit/GraphicsColorizer.h"

#include <string>
#include <vector>

namespace Utils {

// One named look of a group of objects: what is shown and hidden, which controls take input, and the
// colours of graphics. StateColor with ObjectsToColorize is the older single-colour form; stored
// states in that form are converted to a GraphicsColorizer when they are loaded.
struct HierarchyState final {
    std::string Name = "Default";
    std::vector<GraphicsColorizer> GraphicsToColorize;
    std::vector<Engine::Ref<Engine::GameObject>> ObjectsToEnable;
    std::vector<Engine::Ref<Engine::GameObject>> ObjectsToDisable;
    std::vector<Engine::Ref<Engine::Selectable>> SelectablesToEnable;
    std::vector<Engine::Ref<Engine::Selectable>> SelectablesToDisable;
    Engine::Color StateColor = Engine::Color::white;
    std::vector<Engine::Ref<Engine::Graphic>> ObjectsToColorize;
};

} // namespace Utils
