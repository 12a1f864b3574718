/*
 * Plays a stage by sliding the runway past the runner. StartLevel picks a random stage among those
 * for the level, sets the runner up for the speed and lays the first lane. Update then shifts the
 * runway each frame, asks for another lane once a lane's width has gone by, and calls StartLevel
 * again after the finish. When the table, a reference or a fitting stage is lacking, the component
 * logs a warning and disables itself.
 */
#include "scenes/LevelAutoStart.h"

#include "definitions/DefinitionsFactory.h"
#include "definitions/Stage.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceStore.h"
#include "gameplay/Lane.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/Runway.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

namespace Scenes {

void LevelAutoStart::Start() { StartLevel(); }

void LevelAutoStart::StartLevel()
{
    const auto* resources = GetWorld().FindService<Engine::ResourceStore>();
    const std::optional<std::string> table = resources != nullptr
        ? resources->LoadText(std::string(Corvane::Definitions::DefinitionsFactory::SHEET_STAGE))
        : std::nullopt;
    if (!table || !Runway || !Runner) {
        Engine::Debug::LogWarning("No packaged stage table or no runway: the run does not start by itself");
        SetEnabled(false);
        return;
    }
    std::vector<std::shared_ptr<const Corvane::Definitions::Stage>> stages;
    for (const auto& stage : Corvane::Definitions::DefinitionsFactory::ReadStageTable(*table)) {
        if (stage->IsForLevel(Level)) {
            stages.push_back(stage);
        }
    }
    if (stages.empty()) {
        Engine::Debug::LogWarning(fmt::format("No stage for level {}: the run does not start by itself", Level));
        SetEnabled(false);
        return;
    }
    const auto stage =
        stages[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(stages.size())))];
    _stage = stage;
    Engine::Debug::Log("Starting state: " + stage->ToString());
    // As the session's runner will: the level's speed, a jump time that shortens as the speed rises.
    _velocity = std::clamp(StartVelocity + VelocityStep * static_cast<float>(Level), StartVelocity, MaxVelocity);
    // Linear between the two speeds: with the defaults, level 8 runs at 8 + 0.25 × 8 = 10, a
    // quarter of the way to 16, so a quarter of the jump-time range comes off. From level 32 on
    // both stay at their limits. MaxVelocity must exceed StartVelocity, or this divides by zero.
    Runner->JumpTime = Runner->MaxJumpTime
        - (_velocity - StartVelocity) / (MaxVelocity - StartVelocity) * (Runner->MaxJumpTime - Runner->MinJumpTime);
    Runner->SetRowCount(stage->RowCount());
    Runner->OnRun();
    _systemShift = 0.0F;
    _currentLane = Runway->SetupFirstLane(*stage, ColumnDistance);
}

void LevelAutoStart::Update()
{
    if (!_stage || !Runway || !_currentLane) {
        return;
    }
    const float step = _velocity * GetWorld().GetTime().DeltaTime();
    _systemShift += step;
    if (_systemShift >= _currentLane->LaneWidth()) {
        _currentLane = Runway->SetupNextLane(*_stage, ColumnDistance);
        _systemShift = 0.0F;
        // Once the finish column lies a whole lane behind the runner, the next level begins.
        const float finish = static_cast<float>(_stage->ColumnCount()) * ColumnDistance;
        // With 50 columns 2 apart the finish is at 100; for lanes 20 wide, order 6 gives exactly
        // 100 and waits, order 7 gives 120 and restarts.
        if (static_cast<float>(_currentLane->OrderId() - 1) * _currentLane->LaneWidth() > finish) {
            StartLevel();
            return;
        }
    }
    Runway->GetTransform().Translate({-step, 0.0F, 0.0F});
}

} // namespace Scenes
