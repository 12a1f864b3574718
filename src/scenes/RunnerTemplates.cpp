/*
 * Assembles the runner as one game object, from its sprite clips up to its input. The clips of
 * every skin are made first; those of the first skin drive the animator controller, and all of
 * them go to the skin swap in the same order. The move component is the centre of the rest:
 * keyboard and touch controls both get it as their receiver, and it is what the caller gets back.
 * The touch areas are created last and wired into the touch control.
 */
#include "scenes/RunnerTemplates.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KeyboardMovementControl.h"
#include "gameplay/Lane.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/OnScreenMovementControl.h"
#include "gameplay/Player.h"
#include "gameplay/Runway.h"
#include "gameplay/SwapSkin.h"
#include "gameplay/Tintable.h"
#include "scenes/RunnerControls.h"
#include "scenes/SceneAssets.h"

#include <fmt/format.h>

#include <algorithm>

namespace Scenes::RunnerTemplates {

namespace {

// The generator's skin codes, in the order of the player model's skin indexes.
const std::vector<std::string>& SkinCodes()
{
    // Each code is also part of the sprite names, so "nigiri" leads to "runner_nigiri_walk_0". A
    // new skin needs sprites under its code, and a changed order changes which skin an index
    // means.
    static const std::vector<std::string> codes{"nigiri", "california", "sashimi", "shrimp", "uramaki"};
    return codes;
}

// The result has one entry per requested frame, even where a sprite was not found and the entry is
// null, so callers may index up to count - 1.
std::vector<std::shared_ptr<Engine::Sprite>> Frames(Engine::World& world, const std::string& skin,
    const std::string& motion, int count)
{
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    // A negative count would turn into a huge size in the cast; clamped to 0 it yields an empty
    // list, as the loop then does not run.
    frames.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        frames.push_back(LoadSprite(world, fmt::format("runner_{}_{}_{}", skin, motion, i), Scale));
    }
    return frames;
}

std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, Engine::WrapMode wrap)
{
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetWrapMode(wrap);
    return clip;
}

} // namespace

std::vector<SkinClips> CreateSkinClips(Engine::World& world)
{
    std::vector<SkinClips> skins;
    for (std::size_t index = 0; index < SkinCodes().size(); ++index) {
        const std::string& code = SkinCodes()[index];
        // The default skin's clips carry the names the controller's states and the skin swap look for.
        const std::string suffix = index == 0 ? std::string() : "_" + code;
        SkinClips skin{code, Clip(WalkClip + suffix, Engine::WrapMode::Loop),
            Clip(JumpClip + suffix, Engine::WrapMode::Once), Clip(DeathClip + suffix, Engine::WrapMode::ClampForever)};
        // Four frames at 12 per second make a walk cycle of a third of a second.
        skin.walk->SetSpriteFrames("", Frames(world, code, "walk", 4), WalkFramesPerSecond);
        // Take-off, a long flight, and the take-off pose again as the landing crouch; about the length
        // of a jump between the quickest and the slowest.
        const auto jump = Frames(world, code, "jump", 2);
        // The mean jump time is (0.45 + 0.75) / 2 = 0.6 seconds; less the 0.08 of the landing
        // pose, the flight ends at 0.52.
        const float flightEnd = (MinJumpTime + MaxJumpTime) * 0.5F - 0.08F;
        skin.jump->SetSpriteKeys("", {{0.0F, jump[0]}, {0.08F, jump[1]}, {flightEnd, jump[0]}});
        // The last key has no successor to mark its end, so the length is set to give the landing
        // pose its 0.08 seconds, 0.6 in total.
        skin.jump->SetLength(flightEnd + 0.08F);
        const auto death = Frames(world, code, "death", 3);
        skin.death->SetSpriteFrames("", death, DeathFramesPerSecond);
        // Lying flat a moment before the run ends.
        const float deathLength = 3.0F / DeathFramesPerSecond + 0.6F;
        // Three frames at 5 per second take 0.6 seconds; with the 0.6 added the clip lasts 1.2,
        // and ClampForever holds the last pose from there on.
        skin.death->SetLength(deathLength);
        // The event sits exactly at the clip's end. Keep both on the same value: a shorter length
        // alone would leave the event beyond the end.
        skin.death->AddEvent({deathLength, DeathEndEvent});
        skins.push_back(std::move(skin));
    }
    return skins;
}

std::shared_ptr<Engine::AnimatorController> CreateAnimatorController(const SkinClips& defaultSkin)
{
    using Mode = Engine::AnimatorConditionMode;
    using Type = Engine::AnimatorControllerParameterType;
    auto controller = std::make_shared<Engine::AnimatorController>("Runner");
    controller->AddParameter(std::string(MoveBehaviour::RunTrigger), Type::Trigger);
    controller->AddParameter(std::string(MoveBehaviour::IdleTrigger), Type::Trigger);
    controller->AddParameter(std::string(MoveBehaviour::JumpTrigger), Type::Trigger);
    controller->AddParameter(std::string(MoveBehaviour::DiedBool), Type::Bool);

    // Standing still is the first walk pose held.
    auto idle = Clip(IdleClip, Engine::WrapMode::Loop);
    // Without a walk key there is no pose to borrow, and the idle clip stays empty; the state is
    // added all the same, so the transitions to it still have a target.
    if (const auto& keys = defaultSkin.walk->SpriteBindings(); !keys.empty() && !keys.front().keys.empty()) {
        idle->SetSpriteKeys("", {{0.0F, keys.front().keys.front().sprite}});
        // A single key at time 0 spans no time of its own, so the looping clip gets a length.
        idle->SetLength(1.0F);
    }
    controller->AddState("Idle", idle);
    controller->AddState("Run", defaultSkin.walk);
    controller->AddState("Jump", defaultSkin.jump);
    controller->AddState("Die", defaultSkin.death);
    const std::string died(MoveBehaviour::DiedBool);
    // Dying wins over everything; a new run starts from any state; a jump only from running.
    controller->AddAnyStateTransition("Die", {{Mode::If, died}});
    // The Died bool has to be cleared before a run trigger can take effect; while it is set, only
    // the transition to Die has its condition met.
    controller->AddAnyStateTransition("Run", {{Mode::If, std::string(MoveBehaviour::RunTrigger)}, {Mode::IfNot, died}});
    // Not out of the death animation, whose last frame must end the run once.
    controller->AddAnyStateTransition("Idle",
        {{Mode::If, std::string(MoveBehaviour::IdleTrigger)}, {Mode::IfNot, died}});
    controller->AddTransition("Run", "Jump", {{Mode::If, std::string(MoveBehaviour::JumpTrigger)}});
    // No condition is listed, so the way back to running depends on the jump clip's progress
    // alone, 1.0 being its full length.
    controller->AddTransition("Jump", "Run", {}, true, 1.0F);
    return controller;
}

MoveBehaviour& CreateRunner(Engine::Scene& scene, Corvane::InputGestures::InputGestures& gestures)
{
    Engine::World& world = scene.GetWorld();
    const std::vector<SkinClips> skins = CreateSkinClips(world);
    Engine::GameObject& runner = scene.CreateGameObject("Runner");
    const float rowBand = RunGeometry::RowSpan / static_cast<float>(RunGeometry::RowCount);
    // A row is 5 / 5 = 1 deep, so the starting row 2 puts the runner at z = 1 * (2 + 0.5) = 2.5,
    // the middle of the runway.
    runner.GetTransform().SetPosition({RunGeometry::RunnerX, 0.0F, rowBand * (static_cast<float>(StartingRow) + 0.5F)});
    runner.AddComponent<Engine::SortingGroup>();
    // The picture shown before the animator sets one. Its name is spelled out, so it has to follow
    // the first entry of SkinCodes if that changes.
    runner.AddComponent<Engine::SpriteRenderer>().SetSprite(LoadSprite(world, "runner_nigiri_walk_0", Scale));
    runner.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(CreateAnimatorController(skins.front()));
    // The trigger covers the body, not the arms and legs that swing out of it.
    auto& trigger = runner.AddComponent<Engine::BoxCollider>();
    trigger.IsTrigger = true;
    // Centre 0.45 and height 0.8 make the box reach from 0.05 to 0.85 above the runner's origin.
    trigger.Center = {0.0F, 0.45F, 0.0F};
    // The depth of 0.5 is half a row: in row 2 the box covers z 2.25 to 2.75 and stays clear of
    // the neighbouring rows.
    trigger.Size = {0.6F, 0.8F, 0.5F};
    runner.AddComponent<Engine::Rigidbody>();

    auto& mover = runner.AddComponent<MoveBehaviour>();
    mover.JumpHeight = JumpHeight;
    mover.MinJumpTime = MinJumpTime;
    mover.MaxJumpTime = MaxJumpTime;
    // The jump time starts at its slowest value, which goes with the speed at the start.
    mover.JumpTime = MaxJumpTime;
    mover.StartingRow = StartingRow;
    mover.VerticalVelocity = VerticalVelocity;
    mover.MinBounds = {0.0F, 0.0F, 0.0F};
    // Both bounds have x and y at 0, so they leave room only across the rows, from 0 to 5.
    mover.MaxBounds = {0.0F, 0.0F, RunGeometry::RowSpan};

    auto& tint = runner.AddComponent<Tintable>();
    tint.TintColor = HurtTint;
    tint.TintLength = HurtFlashSeconds;
    auto& swap = runner.AddComponent<SwapSkin>();
    for (const SkinClips& skin : skins) {
        // The clips are shared, not copied: the first entry holds the very clips the controller's
        // states play.
        swap.Skins.push_back({skin.walk, skin.jump, skin.death});
    }
    auto& player = runner.AddComponent<Player>();
    player.StartVelocity = StartVelocity;
    player.MaxVelocity = MaxVelocity;
    // Added once per level, a step of 0.25 takes 32 levels to get from 8 to the top speed of 16.
    player.VelocityStep = VelocityStep;
    player.DashVelocityMultiplier = DashVelocityMultiplier;
    player.ColumnDistance = ColumnDistance;
    player.ReviveCooldown = ReviveCooldown;

    runner.AddComponent<KeyboardMovementControl>().Receiver = mover;
    auto& touch = runner.AddComponent<OnScreenMovementControl>();
    touch.Receiver = mover;
    touch.Gestures = gestures;
    touch.SwipeAreaSizeInPercents = RunnerControls::SwipeAreaSizeInPercents;
    const RunnerControls::Areas areas = RunnerControls::CreateAreas(scene);
    touch.JumpArea = areas.jump;
    touch.MoveUpArea = areas.up;
    touch.MoveDownArea = areas.down;
    return mover;
}

} // namespace Scenes::RunnerTemplates
