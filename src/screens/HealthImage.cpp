/*
 * Shows one of two images by switching their objects in opposite directions.
 */
#include "screens/HealthImage.h"

#include "engine/core/GameObject.h"

HealthImage::HealthImage(const HealthImage& other) = default;

void HealthImage::SetTurnOn(bool active)
{
    if (Engine::GameObject* on = OnImage.Get()) {
        on->SetActive(active);
    }
    if (Engine::GameObject* off = OffImage.Get()) {
        off->SetActive(!active);
    }
}

bool HealthImage::IsTurnedOn() const
{
    const Engine::GameObject* on = OnImage.Get();
    // Without an on image the icon counts as off.
    return on != nullptr && on->ActiveSelf();
}
