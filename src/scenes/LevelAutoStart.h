#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/Lane.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/Runway.h"

#include <cstdint>
#include <memory>

class IStage;

namespace Scenes {

// Runs levels on their own until the game session takes over: when the game scene loads it starts a
// level on a stage for level 0 from the packaged stage table, drives the runway at the level's speed,
// and starts another once the last column has gone by. It neither scores contacts nor ends levels.
// Remove it (one line in the game scene) when the session's runner and main screen start the levels.
class LevelAutoStart final : public Engine::Behaviour {
public:
    // Scene set-up.
    Engine::Ref<::Runway> Runway;
    Engine::Ref<MoveBehaviour> Runner;
    float StartVelocity = 8.0F;
    float VelocityStep = 0.25F;
    float MaxVelocity = 16.0F;
    float ColumnDistance = 2.0F;
    std::int32_t Level = 0;

    void Start() override;
    void Update() override;

private:
    void StartLevel();

    std::shared_ptr<const IStage> _stage;
    Engine::Ref<Lane> _currentLane;
    float _systemShift = 0.0F;
    float _velocity = 0.0F;
};

} // namespace Scenes
