#pragma once

#include "scenes/RunGeometry.h"

#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MoveBehaviour;

namespace Corvane::InputGestures {
class InputGestures;
}
namespace Engine {
class AnimationClip;
class AnimatorController;
class Scene;
class World;
} // namespace Engine

// The runner: its looks, its animations and its moves, and the screen areas of its touch controls.
namespace Scenes::RunnerTemplates {

// Speed at level 0, its rise per level and its top, in distance per second; the packaged stage lengths
// were sized for these.
inline constexpr float StartVelocity = 8.0F;
inline constexpr float VelocityStep = 0.25F;
inline constexpr float MaxVelocity = 16.0F;
inline constexpr float DashVelocityMultiplier = 1.5F;
inline constexpr float ColumnDistance = RunGeometry::ColumnDistance;
// Grace against harm at the start of a run that follows an ended one.
inline constexpr float ReviveCooldown = 2.0F;
// A hit flashes the runner red for this long.
inline constexpr Engine::Color HurtTint{1.0F, 0.35F, 0.35F, 1.0F};
inline constexpr float HurtFlashSeconds = 1.0F;

// A jump clears an obstacle and reaches a floating coin; it is quicker at higher speeds.
inline constexpr float JumpHeight = 1.5F;
inline constexpr float MinJumpTime = 0.45F;
inline constexpr float MaxJumpTime = 0.75F;
inline constexpr std::int32_t StartingRow = 2;
// A row change covers a quarter of the remaining way per physics step.
inline constexpr float VerticalVelocity = 12.5F;

// The runner's pictures drawn at this fraction of their generated size.
inline constexpr float Scale = 0.7F;
inline constexpr float WalkFramesPerSecond = 12.0F;
inline constexpr float DeathFramesPerSecond = 5.0F;

// Clip and state names the animator controller and the skin swap share.
inline constexpr char WalkClip[] = "PlayerWalkAnimation";
inline constexpr char JumpClip[] = "PlayerJumpAnimation";
inline constexpr char DeathClip[] = "PlayerDieAnimation";
inline constexpr char IdleClip[] = "PlayerIdleAnimation";
// The animation event at the end of the death animation; the game session handles it.
inline constexpr char DeathEndEvent[] = "OnPlayerDieAnimationEnd";

// One skin's animations, in the skin index order of the player model: 0 the default skin, then the four
// of the shop. The default skin's walk and jump are the controller's own clips.
struct SkinClips {
    std::string code;
    std::shared_ptr<Engine::AnimationClip> walk;
    std::shared_ptr<Engine::AnimationClip> jump;
    std::shared_ptr<Engine::AnimationClip> death;
};
[[nodiscard]] std::vector<SkinClips> CreateSkinClips(Engine::World& world);

// States Idle, Run, Jump and Die over the default skin's clips, with the triggers "Run", "Idle" and
// "Jump" and the bool "Died".
[[nodiscard]] std::shared_ptr<Engine::AnimatorController> CreateAnimatorController(const SkinClips& defaultSkin);

// The runner in the scene at its starting row, with its animator, trigger, moves, controls, hurt flash,
// skins and the session's Player (whose runway the game scene sets); the swipes register with `gestures`.
MoveBehaviour& CreateRunner(Engine::Scene& scene, Corvane::InputGestures::InputGestures& gestures);

} // namespace Scenes::RunnerTemplates
