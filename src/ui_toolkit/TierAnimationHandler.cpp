/*
 * Plays an animation's default clip from coroutines after a delay, once or in rounds.
 * StartAnimation prepares the clip, ends earlier coroutines so that two runs never overlap, and
 * picks the routine by Loop. Each routine rewinds and samples the clip, lets a frame pass and then
 * plays it. The animation is fetched again after these waits, because it may have been destroyed
 * meanwhile.
 */
#include "ui_toolkit/TierAnimationHandler.h"

#include "engine/anim/AnimationClip.h"

// Looks the state up by the default clip's name. Callers must handle null, which is the result
// without an animation or a clip.
Engine::AnimationState* TierAnimationHandler::DefaultState() const
{
    const Engine::Animation* animation = AnimationComponent.Get();
    if (animation == nullptr || !animation->Clip()) {
        return nullptr;
    }
    return (*animation)[animation->Clip()->Name()];
}

void TierAnimationHandler::InitAnimation()
{
    Engine::Animation* animation = AnimationComponent.Get();
    if (animation == nullptr) {
        return;
    }
    animation->SetPlayAutomatically(false);
    Engine::AnimationState* state = DefaultState();
    if (state != nullptr) {
        state->SetSpeed(AnimationSpeed);
        state->SetTime(FirstStartTime);
    }
    animation->Stop();
    animation->Sample();
    if (Loop && state != nullptr) {
        state->SetWrapMode(Engine::WrapMode::Default);
    }
}

void TierAnimationHandler::StartAnimation()
{
    if (!AnimationComponent) {
        return;
    }
    InitAnimation();
    StopAllCoroutines();
    // Loop is read here once to pick the routine, so switching it on later does not turn a running
    // PlayOnce into a loop.
    StartCoroutine(Loop ? PlayLooping() : PlayOnce());
}

void TierAnimationHandler::StopAnimation()
{
    Engine::Animation* animation = AnimationComponent.Get();
    if (animation == nullptr) {
        return;
    }
    // A coroutine still waiting would otherwise start the clip again after the stop.
    StopAllCoroutines();
    animation->Stop();
}

void TierAnimationHandler::RewindAndSample()
{
    Engine::Animation* animation = AnimationComponent.Get();
    if (animation == nullptr) {
        return;
    }
    if (Engine::AnimationState* state = DefaultState()) {
        state->SetTime(0.0F);
    }
    animation->Sample();
}

Engine::Routine TierAnimationHandler::PlayOnce()
{
    co_await Engine::WaitForSeconds{StartDelayTime};
    if (!AnimationComponent) {
        co_return;
    }
    RewindAndSample();
    co_await Engine::NextFrame{};
    if (Engine::Animation* animation = AnimationComponent.Get()) {
        animation->Play();
    }
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
}

Engine::Routine TierAnimationHandler::PlayLooping()
{
    co_await Engine::WaitForSeconds{StartDelayTime};
    // Checked once a round, so switching Loop off takes effect after the current LoopAfterTime
    // wait.
    while (Loop) {
        if (AnimationComponent) {
            RewindAndSample();
            co_await Engine::NextFrame{};
            if (Engine::Animation* animation = AnimationComponent.Get()) {
                animation->Play();
            }
            co_await Engine::NextFrame{};
        }
        // Outside the check above, so a round without an animation still waits instead of
        // spinning.
        co_await Engine::WaitForSeconds{LoopAfterTime};
    }
    co_await Engine::NextFrame{};
}
