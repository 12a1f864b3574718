/*
 * Checks controllers that swap the clips of another controller while keeping its states and
 * transitions. A small base machine is wrapped in an override controller, replacements are set by
 * the base clip's name, and ResolveClip tells which clip a state ends up with. One test runs an
 * Animator and reads the shown sprite to see that a swap reaches a machine already running. Each
 * clip holds one named sprite, so the sprite's name identifies the clip.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::MakeSprite;

// The empty path puts the sprite on the animated object itself. One frame at ten per second makes
// the clip 0.1 s long.
std::shared_ptr<AnimationClip> SpriteClip(const std::string& name, const std::string& sprite,
    WrapMode wrap = WrapMode::Loop)
{
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetSpriteFrames("", {MakeSprite(sprite)}, 10.0F);
    clip->SetWrapMode(wrap);
    return clip;
}

// Fresh clips and a fresh base for each test, so overrides set in one cannot show up in another.
class AnimatorOverrideControllerTest : public ::testing::Test {
protected:
    AnimatorOverrideControllerTest()
    {
        base->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
        // Run is added first and becomes the state the machine starts in; the skin test relies on
        // that to see the walk sprite without playing anything.
        base->AddState("Run", walk);
        base->AddState("Jump", jump);
        base->AddState("Walk again", walk); // a clip used twice is one override
        base->AddTransition("Run", "Jump", {{AnimatorConditionMode::If, "Jump"}});
    }

    std::shared_ptr<AnimationClip> walk = SpriteClip("PlayerWalkAnimation", "nigiri_walk");
    std::shared_ptr<AnimationClip> jump = SpriteClip("PlayerJumpAnimation", "nigiri_jump", WrapMode::Once);
    std::shared_ptr<AnimatorController> base = std::make_shared<AnimatorController>("Runner");
};

TEST_F(AnimatorOverrideControllerTest, ListsOneOverridePerOriginalClip)
{
    const auto overrides = std::make_shared<AnimatorOverrideController>(base);
    EXPECT_EQ(overrides->OverridesCount(), 2U);
    std::vector<AnimatorOverrideController::ClipPair> pairs;
    overrides->GetOverrides(pairs);
    ASSERT_EQ(pairs.size(), 2U);
    // Pairs come in the order in which the base's states first use the clips: walk from Run, then
    // jump. The second half stays null until a replacement is set.
    EXPECT_EQ(pairs[0].first, walk);
    EXPECT_EQ(pairs[1].first, jump);
    EXPECT_EQ(pairs[0].second, nullptr);
    // The state machine is the base itself and not a copy, so both controllers run the same states
    // and transitions.
    EXPECT_EQ(&overrides->StateMachine(), base.get());
    EXPECT_THROW(AnimatorOverrideController(nullptr), std::invalid_argument);
}

TEST_F(AnimatorOverrideControllerTest, ReplacesClipsByTheBaseClipsName)
{
    const auto overrides = std::make_shared<AnimatorOverrideController>(base);
    const auto sushiWalk = SpriteClip("CaliforniaWalk", "california_walk");
    overrides->SetOverride("PlayerWalkAnimation", sushiWalk);
    overrides->SetOverride("NoSuchClip", sushiWalk); // no original of that name: nothing
    // Indexing gives the replacement alone and is null where there is none, whereas ResolveClip
    // falls back to the original. Code that needs a clip to play must use ResolveClip.
    EXPECT_EQ((*overrides)["PlayerWalkAnimation"], sushiWalk);
    EXPECT_EQ((*overrides)["PlayerJumpAnimation"], nullptr);
    EXPECT_EQ((*overrides)["NoSuchClip"], nullptr);
    EXPECT_EQ(overrides->ResolveClip(walk), sushiWalk);
    EXPECT_EQ(overrides->ResolveClip(jump), jump);

    // Setting null removes the replacement, so the original is used again.
    overrides->SetOverride("PlayerWalkAnimation", nullptr);
    EXPECT_EQ(overrides->ResolveClip(walk), walk);
}

TEST_F(AnimatorOverrideControllerTest, SwappingSkinsWhileRunningShowsTheNewClipsAtOnce)
{
    World world;
    GameObject& runner = world.CreateGameObject("Runner");
    SpriteRenderer& renderer = runner.AddComponent<SpriteRenderer>();
    Animator& animator = runner.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(base);
    world.Step(0.02F);
    EXPECT_EQ(renderer.GetSprite()->Name(), "nigiri_walk");

    // What a skin swap does: take the current pairs, replace entries by base clip name, apply.
    const auto overrides = std::make_shared<AnimatorOverrideController>(animator.GetRuntimeAnimatorController());
    // The override controller goes in while it is still empty. The later ApplyOverrides must
    // therefore reach an animator that already uses it, without the controller being set again.
    animator.SetRuntimeAnimatorController(overrides);
    std::vector<AnimatorOverrideController::ClipPair> pairs;
    overrides->GetOverrides(pairs);
    // Bound by reference so that the assignments change the entries of pairs. That vector is
    // local, so nothing reaches the controller before ApplyOverrides.
    for (auto& [original, replacement] : pairs) {
        if (original->Name() == "PlayerWalkAnimation") {
            replacement = SpriteClip("ShrimpWalk", "shrimp_walk");
        } else if (original->Name() == "PlayerJumpAnimation") {
            replacement = SpriteClip("ShrimpJump", "shrimp_jump", WrapMode::Once);
        }
    }
    overrides->ApplyOverrides(pairs);

    world.Step(0.02F);
    EXPECT_EQ(renderer.GetSprite()->Name(), "shrimp_walk");
    // The trigger and the transition come from the base machine, while the sprite and length seen
    // after the step come from the replacement clip.
    animator.SetTrigger("Jump");
    world.Step(0.02F);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Jump");
    EXPECT_EQ(renderer.GetSprite()->Name(), "shrimp_jump");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).length, 0.1F, 1e-6F) << "the replacement's length counts";
}

TEST_F(AnimatorOverrideControllerTest, AnOverrideOfAnOverrideReachesTheFirstOriginals)
{
    const auto first = std::make_shared<AnimatorOverrideController>(base);
    const auto replaced = SpriteClip("A", "a");
    first->SetOverride("PlayerWalkAnimation", replaced);
    const auto second = std::make_shared<AnimatorOverrideController>(first);
    // The second controller has no entry of its own yet, so the walk clip resolves through the
    // first one to its replacement.
    EXPECT_EQ(second->ResolveClip(walk), replaced);
    const auto again = SpriteClip("B", "b");
    // The key is still the name of the base's walk clip, not "A", the name of the clip the first
    // controller puts in its place. The nearer override wins, and the first controller keeps its
    // own.
    second->SetOverride("PlayerWalkAnimation", again);
    EXPECT_EQ(second->ResolveClip(walk), again);
    EXPECT_EQ(first->ResolveClip(walk), replaced);
}

} // namespace
} // namespace Engine
