/*
 * Awake wraps the animator's controller in an override controller and reads its clip pairs into
 * clipOverrides; SwapSkinToIndex then writes three clips into that table and applies it. Without
 * an animator that has a controller, a swap only records the index.
 */
#include "gameplay/SwapSkin.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/GameObject.h"

// A copy dresses its own animator when it wakes; sharing the original's controller would swap both.
SwapSkin::SwapSkin(const SwapSkin& other) : Engine::Behaviour(other), Skins(other.Skins) {}

void SwapSkin::Awake()
{
    animator = GetGameObject().GetComponent<Engine::Animator>();
    skinIndex = 0;
    InstallOverrides();
}

void SwapSkin::InstallOverrides()
{
    Engine::Animator* target = animator.Get();
    if (target == nullptr || !target->GetRuntimeAnimatorController()) {
        return;
    }
    animatorOverrideController = std::make_shared<Engine::AnimatorOverrideController>(
        target->GetRuntimeAnimatorController());
    target->SetRuntimeAnimatorController(animatorOverrideController);
    // The table starts from the controller's present pairs, so a later apply changes just the
    // three clips a skin names.
    clipOverrides.emplace(animatorOverrideController->OverridesCount());
    animatorOverrideController->GetOverrides(*clipOverrides);
}

void SwapSkin::SwapSkinToIndex(std::int32_t index)
{
    if (index < 0 || index == skinIndex || static_cast<std::size_t>(index) >= Skins.size()) {
        return;
    }
    // Recorded before the controller check, so SkinIndex reports the choice even when nothing
    // could be dressed.
    skinIndex = index;
    if (!animatorOverrideController || !clipOverrides) {
        return;
    }
    const Game::Skin& skin = Skins[static_cast<std::size_t>(index)];
    (*clipOverrides)[WalkClipName] = skin.walk;
    (*clipOverrides)[JumpClipName] = skin.jump;
    (*clipOverrides)[DieClipName] = skin.die;
    animatorOverrideController->ApplyOverrides(*clipOverrides);
}
