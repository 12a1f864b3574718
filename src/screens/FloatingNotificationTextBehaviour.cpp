#include "screens/FloatingNotificationTextBehaviour.h"

#include "screens/FloatingNotificationTextProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

FloatingNotificationTextBehaviour::FloatingNotificationTextBehaviour(
    const FloatingNotificationTextBehaviour& other) = default;

// Registered when it is made in a scene; copies waiting in a template never are.
void FloatingNotificationTextBehaviour::Awake() { FloatingNotificationTextProvider::RegisterBehaviour(*this); }

// On the real clock: a notice shown while a screen holds the run, whose clock then stands still, still fades.
float FloatingNotificationTextBehaviour::Now() const { return static_cast<float>(GetWorld().GetTime().UnscaledTime()); }

void FloatingNotificationTextBehaviour::ShowText(const std::string& text, float duration)
{
    GetGameObject().SetActive(true);
    if (Engine::Text* label = TextComponent.Get()) {
        label->SetText(text);
    }
    const float now = Now();
    startAt = now;
    dieAt = now + duration;
    GetTransform().SetAsLastSibling();
}

void FloatingNotificationTextBehaviour::Update()
{
    Engine::CanvasGroup* group = CanvasGroupComponent.Get();
    if (group == nullptr) {
        return;
    }
    const float now = Now();
    if (!(dieAt > now || group->Alpha() > FadedAlpha)) {
        return;
    }
    const float lifetime = Engine::Mathf::InverseLerp(startAt, dieAt, now);
    group->SetAlpha(Engine::Mathf::Lerp(1.0F, 0.0F, (lifetime - 0.75F) * 4.0F));
}
