#pragma once

namespace Engine {
class Scene;
class Transform;
} // namespace Engine

// The camera of the side view and the backdrop behind the runway: ground, bushes, hills and sky, far to
// near scrolling faster, as if the runner passed them.
namespace Scenes::BackdropTemplates {

inline constexpr float FieldOfView = 55.0F;
// Looking a little down onto the rows.
inline constexpr float CameraPitch = 20.0F;
// At least this much of the play field is in view on any screen, the runner a third of the way across.
inline constexpr float ViewWidth = 15.0F;
inline constexpr float ViewHeight = 6.5F;
inline constexpr float ViewFocusHeight = 0.6F;
inline constexpr float ViewFocusScreenY = 0.36F;
inline constexpr float CameraFollowY = 0.3F;

// Depths (z) of the layers, their scroll speeds in texture widths per second, and how much of the
// camera's movement they take on (negative: they follow it, as far things do).
inline constexpr float NearDepth = 14.0F;
inline constexpr float HillsDepth = 60.0F;
inline constexpr float SkyDepth = 140.0F;
inline constexpr float SkyBottom = -1.0F;
inline constexpr float NearScroll = 0.06F;
inline constexpr float HillsScroll = 0.012F;
inline constexpr float SkyScroll = 0.002F;
inline constexpr float HillsParallax = -0.5F;
inline constexpr float SkyParallax = -0.9F;

// The main camera, following `runner`'s jumps.
void CreateCamera(Engine::Scene& scene, Engine::Transform& runner);
void CreateBackdrop(Engine::Scene& scene);

} // namespace Scenes::BackdropTemplates
