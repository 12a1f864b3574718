#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Places the camera of the side view, keeping its rotation, so that the play field fits any screen
// shape: at least MinWidth across and MinHeight up at the focus, with the focus FocusScreenX of the way
// across the screen (the runner stands in the left third) and FocusScreenY of the way up. The camera rises a little
// with the followed object, so a jump does not leave the frame.
class RunwayCamera final : public Engine::Behaviour {
public:
    // Scene set-up.
    Engine::Vector3 Focus{0.0F, 0.0F, 0.0F};
    float MinWidth = 20.0F;
    float MinHeight = 8.0F;
    float FocusScreenX = 1.0F / 3.0F;
    float FocusScreenY = 0.5F;
    // A tall screen cannot show MinWidth without shrinking the play field to a strip: the camera backs
    // off at most this many times the distance the height needs, and the focus moves further left.
    float MaxDistanceFactor = 2.2F;
    float TallFocusScreenX = 0.22F;
    Engine::Ref<Engine::Transform> Follow;
    // The part of the followed object's height the camera takes on, and how fast, per second.
    float FollowY = 0.3F;
    float FollowRate = 6.0F;

    // How far in front of a camera with vertical field of view `fovDegrees` and width-to-height `aspect`
    // a plane must lie to show at least `minWidth` by `minHeight` of it, but no further than
    // `maxDistanceFactor` times what the height alone needs.
    [[nodiscard]] static float DistanceFor(float fovDegrees, float aspect, float minWidth, float minHeight,
        float maxDistanceFactor) noexcept;

    void Start() override;
    void LateUpdate() override;

private:
    void Place(float deltaTime);

    float _lift = 0.0F;
};
