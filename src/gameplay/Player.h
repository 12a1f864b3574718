#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class IStage;
class Lane;
class MoveBehaviour;
class Runway;
class SwapSkin;
class Tintable;

// The runner during a level: it drives the runway at the level's speed, recycling lanes as they pass,
// hands every contact with a lane item to the game manager, and shows and hides itself as runs start and
// end. Between runs its object is inactive, so it neither moves nor meets anything.
class Player final : public Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    // The animation event at the end of the death animation.
    static constexpr std::string_view DieAnimationEndEvent = "OnPlayerDieAnimationEnd";

    // Scene set-up.
    Engine::Ref<::Runway> Runway;
    float StartVelocity = 8.0F;
    float MaxVelocity = 16.0F;
    float VelocityStep = 0.25F;
    float DashVelocityMultiplier = 1.5F;
    float ColumnDistance = 2.0F;
    float ReviveCooldown = 2.0F;

    Player() = default;
    // Out of line: the handles' types are complete only there.
    Player(const Player& other);

    // accelerationMode is always 1 and changes nothing.
    void StartGame(std::int32_t accelerationMode, std::int32_t skinIndex, std::shared_ptr<const IStage> stage,
        std::int32_t currentLevel);
    void EndGame();
    void OnHurt();
    void OnPlayerDieAnimationEnd();

    [[nodiscard]] float Velocity() const noexcept { return _velocity; }
    [[nodiscard]] float ReviveCooldownRest() const noexcept { return _reviveCooldownRest; }
    [[nodiscard]] float SystemShift() const noexcept { return _systemShift; }
    [[nodiscard]] const std::shared_ptr<const IStage>& Stage() const noexcept { return _stage; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    bool ReceiveMessage(const std::string& method) override;

private:
    Engine::Ref<Lane> _currentLane;
    float _systemShift = 0.0F;
    float _velocity = 0.0F;
    std::shared_ptr<const IStage> _stage;
    float _reviveCooldownRest = 0.0F;
    Engine::Ref<MoveBehaviour> _moveable;
    Engine::Ref<Tintable> _tintable;
    Engine::Ref<SwapSkin> _swapSkin;
};
