#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class World;

enum class CameraClearFlags { SolidColor, Nothing };

// A perspective view of the world from the object's position, looking along its forward (+z) axis with
// its up (+y) axis up. It covers the whole screen. Screen positions are pixels with the origin at the
// lower-left corner; viewport positions run from (0, 0) there to (1, 1) at the upper-right. The z of a
// screen or viewport point is the distance in front of the camera along its forward axis.
//
// The screen size comes from the Screen bound to the camera's world (Screen.h), or is 1280 × 720 when
// none is. Cameras draw in order of Depth, lower first.
class Camera final : public Behaviour {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera&) = default;

    // The first active and enabled camera tagged "MainCamera" in the loaded scenes, or null.
    [[nodiscard]] static Camera* Main(const World& world);

    // The vertical field of view in degrees, clamped to 1 … 179.
    [[nodiscard]] float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees) noexcept;
    // The near distance stays above 0.01 and the far distance beyond the near one.
    [[nodiscard]] float NearClipPlane() const noexcept { return _near; }
    void SetNearClipPlane(float distance) noexcept;
    [[nodiscard]] float FarClipPlane() const noexcept { return _far; }
    void SetFarClipPlane(float distance) noexcept;
    [[nodiscard]] float Depth() const noexcept { return _depth; }
    void SetDepth(float depth) noexcept { _depth = depth; }
    [[nodiscard]] CameraClearFlags ClearFlags() const noexcept { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) noexcept { _clearFlags = flags; }
    [[nodiscard]] const Color& BackgroundColor() const noexcept { return _background; }
    void SetBackgroundColor(const Color& color) noexcept { _background = color; }
    // Bit n set: objects on layer n are drawn. All layers by default.
    [[nodiscard]] unsigned CullingMask() const noexcept { return _cullingMask; }
    void SetCullingMask(unsigned mask) noexcept { _cullingMask = mask; }

    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;
    [[nodiscard]] float Aspect() const;

    // World to the camera's view space, which looks down its negative z axis as projection matrices
    // expect (the camera's forward axis flipped).
    [[nodiscard]] Matrix4x4 WorldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 ProjectionMatrix() const;

    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& position) const;
    // The point at screen position (x, y) and distance z in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& position) const;
    // The ray from the near plane through the screen position, pointing away from the camera.
    [[nodiscard]] Ray ScreenPointToRay(const Vector2& position) const;
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& position) const { return ScreenPointToRay(position.XY()); }
    [[nodiscard]] Ray ViewportPointToRay(const Vector2& position) const;

private:
    float _fieldOfView = 60.0F;
    float _near = 0.3F;
    float _far = 1000.0F;
    float _depth = 0.0F;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Color _background{0.19F, 0.30F, 0.47F, 1.0F};
    unsigned _cullingMask = ~0U;
};

} // namespace Engine
