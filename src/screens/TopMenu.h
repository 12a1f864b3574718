#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

class HealthImage;

namespace Engine {
class Button;
class Text;
} // namespace Engine
namespace Game::Model::Player {
class PlayerModel;
}

// The header bar of the game and of several screens: the player's name, the coins (with those of the
// running level), the video revivals left and four health icons, and the way to the shop.
class TopMenu final : public Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    // Scene set-up.
    Engine::Ref<Engine::Text> playerName;
    Engine::Ref<Engine::Text> coins;
    Engine::Ref<Engine::Text> remainingVideoAds;
    Engine::Ref<Engine::Button> Shop;
    Engine::Ref<HealthImage> health1;
    Engine::Ref<HealthImage> health2;
    Engine::Ref<HealthImage> health3;
    Engine::Ref<HealthImage> health4;

    TopMenu() = default;
    // Out of line: the handles' types are complete only there.
    TopMenu(const TopMenu& other);

    void UpdateTopMenu(Game::Model::Player::PlayerModel& model);
    void UpdateTopMenu(const std::string& name, std::int32_t coinCount, std::int32_t vrRevivals, std::int32_t vrTotal,
        std::int32_t hp);

    void Start() override;
    // Fits the name again when the bar's width has changed (a window resized or turned).
    void LateUpdate() override;
    void OnShopButtonClicked();

private:
    void ShowPlayerName();

    std::string _playerName;
    // The name label's width the shown name was fitted to.
    float _fittedWidth = -1.0F;
};
