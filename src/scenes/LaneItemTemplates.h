#pragma once

class LaneItemPlacer;

namespace Engine {
class Scene;
}

// The ten kinds of lane item: what each is worth or costs, how it looks and where it sits.
namespace Scenes::LaneItemTemplates {

// What one pick-up adds: coins to the level's coins, gems, health points.
inline constexpr float CoinAmount = 1.0F;
inline constexpr float WasabiAmount = 1.0F;
inline constexpr float HealthAmount = 1.0F;
inline constexpr float PowerUpAmount = 1.0F;
// Health an obstacle takes; a hole takes all of it, whatever its damage says.
inline constexpr float ObstacleDamage = 1.0F;
inline constexpr float HoleDamage = 0.0F;

// Pick-ups hover a little above the mat, spinning coins half a turn a second.
inline constexpr float PickupLift = 0.5F;
inline constexpr float PickupScale = 0.62F;
inline constexpr float CoinSpinDegreesPerSecond = 180.0F;
// A floating coin is reached by a jump. A floating urchin hangs clear of a running runner's head: only a
// jump into it hurts.
inline constexpr float FloatingCoinHeight = 0.9F;
inline constexpr float FloatingObstacleHeight = 1.0F;
inline constexpr float FloatAmplitude = 0.12F;
inline constexpr float FloatFrequency = 1.2F;

inline constexpr float ObstacleScale = 0.5F;
inline constexpr float HoleScale = 0.62F;
inline constexpr float FinishScale = 0.62F;

// The item templates, one generator per kind (the obstacle drawn from several looks) and the placer
// that the lanes hand their columns to.
LaneItemPlacer& CreateLaneItems(Engine::Scene& scene);

} // namespace Scenes::LaneItemTemplates
