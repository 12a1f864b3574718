#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Moves a backdrop layer against the main camera's movement, by a factor per axis, so that far layers
// seem to move less than near ones.
class ParallaxBackground final : public Engine::Behaviour {
public:
    // Scene set-up: the parallax factor per axis (0 switches the axis off) and the follow rate per second.
    float distanceX = 0.0F;
    float distanceY = 0.0F;
    float smoothingX = 1.0F;
    float smoothingY = 1.0F;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindCamera();

    Engine::Ref<Engine::Transform> cam;
    Engine::Vector3 previousCamPos{0.0F, 0.0F, 0.0F};
};
