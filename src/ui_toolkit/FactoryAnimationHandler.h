#pragma once

#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace Utils {

// Two timelines, on and off, with switches that wait for a good moment: a switch asked for while a
// timeline plays is held until the next transition point (a signal or animation event calls
// OnTransitionPoint), and only the last request counts.
class FactoryAnimationHandler final : public Engine::Behaviour {
public:
    FactoryAnimationHandler() = default;
    FactoryAnimationHandler(const FactoryAnimationHandler&) = default;

    Engine::Ref<Engine::PlayableDirector> Director;
    std::shared_ptr<Engine::TimelineAsset> StateOn;
    std::shared_ptr<Engine::TimelineAsset> StateOff;

    void SetOn() { Request(StateOn); }
    void SetOff() { Request(StateOff); }
    void OnTransitionPoint();

    // Animation events and timeline signals call these by name.
    bool ReceiveMessage(const std::string& method) override;

private:
    void Request(const std::shared_ptr<Engine::TimelineAsset>& state);
    void PlayState(const std::shared_ptr<Engine::TimelineAsset>& state);

    std::shared_ptr<Engine::TimelineAsset> _nextState;
    std::shared_ptr<Engine::TimelineAsset> _lastState;
};

} // namespace Utils
