/*
 * Carries a switch of timeline from request to playback. Request puts the wanted timeline in
 * _nextState and starts it at once if the director is not playing; otherwise OnTransitionPoint
 * starts it later. Both go through PlayState, which empties _nextState and records the timeline in
 * _lastState.
 */
#include "ui_toolkit/FactoryAnimationHandler.h"

namespace Utils {

void FactoryAnimationHandler::Request(const std::shared_ptr<Engine::TimelineAsset>& state)
{
    const Engine::PlayableDirector* director = Director.Get();
    if (director == nullptr || state == _lastState) {
        return;
    }
    _nextState = state;
    if (director->State() != Engine::PlayState::Playing) {
        PlayState(state);
    }
}

void FactoryAnimationHandler::OnTransitionPoint()
{
    if (_nextState && Director) {
        PlayState(_nextState);
    }
}

void FactoryAnimationHandler::PlayState(const std::shared_ptr<Engine::TimelineAsset>& state)
{
    // A copy: `state` may be _nextState itself, which is cleared here.
    const std::shared_ptr<Engine::TimelineAsset> playing = state;
    if (Engine::PlayableDirector* director = Director.Get()) {
        director->Play(playing);
    }
    // Emptied so that a further transition point does not start the same timeline again.
    _nextState = nullptr;
    _lastState = playing;
}

bool FactoryAnimationHandler::ReceiveMessage(const std::string& method)
{
    if (method == "OnTransitionPoint") {
        OnTransitionPoint();
    } else if (method == "SetOn") {
        SetOn();
    } else if (method == "SetOff") {
        SetOff();
    } else {
        // Tells the caller that the name is none of those handled here.
        return false;
    }
    return true;
}

} // namespace Utils
