#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Scene;
} // namespace Engine

// The screen areas of the runner's touch controls, on a canvas of their own over the play field, in view
// only while a level runs.
namespace Scenes::RunnerControls {

// Swipes count when they start within this screen fraction of the left edge. With the jump area on the
// right 45 % of the width, the two never overlap, in landscape or in portrait.
inline constexpr float SwipeAreaSizeInPercents = 0.3F;
inline constexpr float JumpAreaStart = 0.55F;
// Under the header bar and the screens.
inline constexpr int SortingOrder = 0;
// The row buttons in the lower-left corner, in units of the interface canvases.
inline constexpr float ButtonSize = 96.0F;
inline constexpr float ButtonMargin = 24.0F;
inline constexpr float ButtonOpacity = 0.55F;

struct Areas {
    Engine::Ref<Engine::RectTransform> jump;
    Engine::Ref<Engine::RectTransform> up;
    Engine::Ref<Engine::RectTransform> down;
};
[[nodiscard]] Areas CreateAreas(Engine::Scene& scene);

} // namespace Scenes::RunnerControls
