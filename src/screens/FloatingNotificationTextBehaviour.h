#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

// A short message over the screen: fully shown for the first three quarters of its time, fading out over
// the last quarter. The one made last is the one FloatingNotificationTextProvider shows texts on.
class FloatingNotificationTextBehaviour final : public Engine::Behaviour {
public:
    // The smallest positive float: a group at or below it has nothing left to fade.
    static constexpr float FadedAlpha = 1.401298e-45F;

    // Scene set-up.
    Engine::Ref<Engine::CanvasGroup> CanvasGroupComponent;
    Engine::Ref<Engine::Text> TextComponent;

    FloatingNotificationTextBehaviour() = default;
    // Out of line: the handles' types are complete only there.
    FloatingNotificationTextBehaviour(const FloatingNotificationTextBehaviour& other);

    void ShowText(const std::string& text, float duration);

    [[nodiscard]] float StartAt() const noexcept { return startAt; }
    [[nodiscard]] float DieAt() const noexcept { return dieAt; }

    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] float Now() const;

    float startAt = 0.0F;
    float dieAt = 0.0F;
};
