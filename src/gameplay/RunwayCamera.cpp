/*
 * Works out how far the camera must stand from the focus for the current screen shape, then shifts
 * it sideways and up so the focus lands at its screen fractions. This is redone every LateUpdate,
 * so a changed aspect takes effect at once.
 */
#include "gameplay/RunwayCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

float RunwayCamera::DistanceFor(float fovDegrees, float aspect, float minWidth, float minHeight,
    float maxDistanceFactor) noexcept
{
    const float halfHeight = std::tan(fovDegrees * 0.5F * Engine::Mathf::Deg2Rad);
    const float safeAspect = std::max(aspect, 0.01F);
    const float forHeight = minHeight / (2.0F * halfHeight);
    const float forWidth = minWidth / (2.0F * halfHeight * safeAspect);
    // With a 90 degree field of view and the default sizes, height needs 4. Aspect 2 needs 5 for
    // the width and gets it; aspect 0.5 would need 20 and is held to 4 * 2.2 = 8.8.
    return std::min(std::max(forHeight, forWidth), forHeight * std::max(maxDistanceFactor, 1.0F));
}

void RunwayCamera::Start() { Place(0.0F); }

void RunwayCamera::LateUpdate() { Place(GetWorld().GetTime().DeltaTime()); }

void RunwayCamera::Place(float deltaTime)
{
    const auto* camera = GetGameObject().GetComponent<Engine::Camera>();
    if (camera == nullptr) {
        return;
    }
    if (Follow) {
        const float target = FollowY * Follow->Position().y;
        // Capped at 1 so that a long frame lands on the target instead of overshooting it.
        _lift += (target - _lift) * std::min(1.0F, FollowRate * deltaTime);
    }
    const float distance = DistanceFor(camera->FieldOfView(), camera->Aspect(), MinWidth, MinHeight, MaxDistanceFactor);
    const float focusX = camera->Aspect() < 1.0F ? TallFocusScreenX : FocusScreenX;
    const float halfHeight = std::tan(camera->FieldOfView() * 0.5F * Engine::Mathf::Deg2Rad);
    const float visibleHeight = 2.0F * distance * halfHeight;
    const float visibleWidth = visibleHeight * camera->Aspect();
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(Focus + Engine::Vector3(0.0F, _lift, 0.0F)
        + transform.Right() * (visibleWidth * (0.5F - focusX))
        + transform.Up() * (visibleHeight * (0.5F - FocusScreenY)) - transform.Forward() * distance);
}
