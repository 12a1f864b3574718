/*
 * Checks three ways a runner's look changes at run time: clips replaced through an override list
 * searched by name, a skin component that applies such replacements to an animator, and a colour
 * flash on a sprite's material. The skin fixture builds one runner with three skins of three clips
 * and reads the outcome back through the override controller. The flash test steps the world in
 * slices of 0.02 s, so what it sees depends on the seconds gone by.
 */
#include "gameplay/AnimationClipOverrides.h"
#include "gameplay/SwapSkin.h"
#include "gameplay/Tintable.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name)
{
    return std::make_shared<Engine::AnimationClip>(name);
}

TEST(AnimationClipOverrides, AKeyReplacesTheFirstPairWithThatOriginalAndNoOtherOne)
{
    const auto walk = Clip("PlayerWalkAnimation");
    const auto jump = Clip("PlayerJumpAnimation");
    // A different clip object with the same name as the first, so a search by name has two
    // candidates and must stop at the earlier one.
    const auto walkAgain = Clip("PlayerWalkAnimation");
    AnimationClipOverrides overrides(3);
    overrides.emplace_back(walk, nullptr);
    overrides.emplace_back(jump, nullptr);
    overrides.emplace_back(walkAgain, nullptr);
    const auto shrimpWalk = Clip("ShrimpWalk");
    overrides["PlayerWalkAnimation"] = shrimpWalk;
    // Writing through a name that no pair holds must still be a valid assignment; the null read
    // and the unchanged size below show that the value is not kept.
    overrides["NoSuchClip"] = Clip("Lost");
    EXPECT_EQ(overrides.at(0).second, shrimpWalk);
    EXPECT_EQ(overrides.at(1).second, nullptr);
    EXPECT_EQ(overrides.at(2).second, nullptr) << "only the first pair of a name";
    EXPECT_EQ(std::as_const(overrides)["PlayerWalkAnimation"], shrimpWalk);
    EXPECT_EQ(std::as_const(overrides)["NoSuchClip"], nullptr);
    EXPECT_EQ(overrides.size(), 3U) << "a name that no pair has adds nothing";
}

class SwapSkinTest : public ::testing::Test {
protected:
    SwapSkinTest()
    {
        auto controller = std::make_shared<Engine::AnimatorController>("Runner");
        controller->AddState("Run", walk);
        controller->AddState("Jump", jump);
        controller->AddState("Die", die);
        Engine::GameObject& runner = world.CreateGameObject("Runner");
        // The runner stays inactive until the animator has its controller and Skins is filled, so
        // the components wake with both in place.
        runner.SetActive(false);
        runner.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(controller);
        swap = &runner.AddComponent<SwapSkin>();
        swap->Skins = {{walk, jump, die}, {Clip("CaliforniaWalk"), Clip("CaliforniaJump"), Clip("CaliforniaDie")},
            {Clip("ShrimpWalk"), Clip("ShrimpJump"), Clip("ShrimpDie")}};
        runner.SetActive(true);
    }

    // The clip the animator plays for the original clip of that name.
    [[nodiscard]] std::string Playing(std::string_view original) const
    {
        // Without a replacement the original plays, so its own name is the answer. Skin 0 lists
        // the originals themselves and gives that same name either way.
        const auto replacement = (*swap->OverrideController())[original];
        return replacement ? replacement->Name() : std::string(original);
    }

    std::shared_ptr<Engine::AnimationClip> walk = Clip("PlayerWalkAnimation");
    std::shared_ptr<Engine::AnimationClip> jump = Clip("PlayerJumpAnimation");
    std::shared_ptr<Engine::AnimationClip> die = Clip("PlayerDieAnimation");
    Engine::World world;
    SwapSkin* swap = nullptr;
};

TEST_F(SwapSkinTest, ASkinReplacesTheWalkTheJumpAndTheDeathAndOddIndexesChangeNothing)
{
    ASSERT_NE(swap->OverrideController(), nullptr) << "made when the runner is made, before any level";
    EXPECT_EQ(swap->GetGameObject().GetComponent<Engine::Animator>()->GetRuntimeAnimatorController().get(),
        swap->OverrideController());
    struct Case {
        std::int32_t index;
        std::int32_t expectedIndex;
        const char* skin;
    };
    // The cases share one component, so their order matters: -1 and 3 lie outside the valid 0 to 2
    // and must leave the Shrimp skin chosen just before them. Asking for 2 twice checks that a
    // repeat does no harm.
    for (const Case& c : {Case{2, 2, "Shrimp"}, Case{2, 2, "Shrimp"}, Case{-1, 2, "Shrimp"}, Case{3, 2, "Shrimp"},
             Case{1, 1, "California"}, Case{0, 0, nullptr}}) {
        swap->SwapSkinToIndex(c.index);
        EXPECT_EQ(swap->SkinIndex(), c.expectedIndex) << "index " << c.index;
        const auto expected = [&c](const char* motion, std::string_view original) {
            return c.skin != nullptr ? std::string(c.skin) + motion : std::string(original);
        };
        EXPECT_EQ(Playing(SwapSkin::WalkClipName), expected("Walk", SwapSkin::WalkClipName)) << "index " << c.index;
        EXPECT_EQ(Playing(SwapSkin::JumpClipName), expected("Jump", SwapSkin::JumpClipName)) << "index " << c.index;
        EXPECT_EQ(Playing(SwapSkin::DieClipName), expected("Die", SwapSkin::DieClipName)) << "index " << c.index;
    }
}

TEST(Tintable, AHurtPulsesTowardsTheTintAndEndsOnTheColourItHad)
{
    Engine::World world;
    Engine::GameObject& runner = world.CreateGameObject("Runner");
    auto& renderer = runner.AddComponent<Engine::SpriteRenderer>();
    renderer.GetMaterial().SetColor(Engine::Color(0.9F, 0.9F, 0.9F, 1.0F));
    auto& tint = runner.AddComponent<Tintable>();
    tint.TintColor = Engine::Color(1.0F, 0.0F, 0.0F, 1.0F);
    tint.TintLength = 0.5F;
    world.Step(0.02F);
    tint.Play();
    float reddest = 1.0F;
    for (int i = 0; i < 20; ++i) {
        world.Step(0.02F);
        // Green falls from 0.9 towards the tint's 0 as the sprite reddens, so the smallest green
        // seen marks the strongest point of the pulse.
        reddest = std::min(reddest, renderer.GetMaterial().GetColor().g);
    }
    EXPECT_LT(reddest, 0.2F) << "the flash reaches the tint";
    EXPECT_TRUE(tint.Playing());
    // The first loop covered 20 x 0.02 = 0.4 s of the 0.5 s flash; ten more frames make 0.6 s,
    // past its end.
    for (int i = 0; i < 10; ++i) {
        world.Step(0.02F);
    }
    EXPECT_FALSE(tint.Playing());
    EXPECT_EQ(renderer.GetMaterial().GetColor(), Engine::Color(0.9F, 0.9F, 0.9F, 1.0F));
}

} // namespace
