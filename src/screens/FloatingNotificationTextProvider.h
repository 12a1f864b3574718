#pragma once

#include "engine/core/Ref.h"

#include <string>

class FloatingNotificationTextBehaviour;

// Where code shows a floating notification without knowing the scene: on the notification text made last.
class FloatingNotificationTextProvider final {
public:
    FloatingNotificationTextProvider() = delete;

    static void RegisterBehaviour(FloatingNotificationTextBehaviour& behaviour);
    // The registered text, or null once it is gone.
    [[nodiscard]] static FloatingNotificationTextBehaviour* Active() noexcept;
    // Without a registered text the error "There is no FloatingNotificationText assigned" is logged.
    static void ShowText(const std::string& text, float duration);

private:
    inline static Engine::Ref<FloatingNotificationTextBehaviour> active;
};
