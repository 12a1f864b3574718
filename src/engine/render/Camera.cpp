/*
 * Converts between world, viewport and screen positions from the object's transform, the lens
 * settings and the pixel size of the world's Screen. Going to the screen uses the view and
 * projection matrices; coming back skips them and builds the point from the field of view and a
 * distance in front. The screen variants only scale by the pixel size around the viewport ones.
 * Matrices are rebuilt on every call, so a moved transform or resized screen needs no
 * invalidation.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace Engine {

Camera* Camera::Main(const World& world)
{
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->GetGameObject().Tag() == MainCameraTag) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) noexcept { _fieldOfView = std::clamp(degrees, 1.0F, 179.0F); }

void Camera::SetNearClipPlane(float distance) noexcept
{
    _near = std::max(distance, 0.01F);
    // A near plane that passes the far one pushes it along: near 5 with far 2 gives far 5.01.
    _far = std::max(_far, _near + 0.01F);
}

// Here the far plane yields instead: with near at 0.3, asking for 0.1 gives 0.31. To bring both
// planes closer, set the near one first.
void Camera::SetFarClipPlane(float distance) noexcept { _far = std::max(distance, _near + 0.01F); }

int Camera::PixelWidth() const
{
    const Screen* screen = GetWorld().FindService<Screen>();
    return screen != nullptr ? screen->Width() : Screen::DefaultWidth;
}

int Camera::PixelHeight() const
{
    const Screen* screen = GetWorld().FindService<Screen>();
    return screen != nullptr ? screen->Height() : Screen::DefaultHeight;
}

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& transform = GetTransform();
    // Scale is no part of a view: only position and rotation count.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::one);
    // The flip is on the left so that it acts after the inverse: a point 5 in front has local z 5
    // and view z -5.
    return Matrix4x4::Scale(Vector3(1.0F, 1.0F, -1.0F)) * cameraToWorld.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const { return Matrix4x4::Perspective(_fieldOfView, Aspect(), _near, _far); }

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const
{
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0F);
    // The distance in front is -z in view space; a point behind the camera (w <= 0) mirrors, as engines'
    // projection does, and callers check z.
    const float w = clip.w != 0.0F ? clip.w : Mathf::Epsilon;
    // Dividing by w gives -1 to 1 across the screen, which is mapped to 0 to 1, so the centre
    // lands on 0.5.
    return {(clip.x / w + 1.0F) * 0.5F, (clip.y / w + 1.0F) * 0.5F, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const
{
    const Vector3 viewport = WorldToViewportPoint(position);
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const
{
    // At distance d in front, the view half-height is d × tan(fov / 2).
    const float halfHeight = std::tan(_fieldOfView * 0.5F * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * Aspect();
    // Viewport 0.5 becomes 0 and 1 becomes the full half-width. Local z is positive forward here,
    // unlike in view space, so the rotation applies without a flip.
    const Vector3 local((position.x * 2.0F - 1.0F) * halfWidth * position.z,
        (position.y * 2.0F - 1.0F) * halfHeight * position.z, position.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const
{
    return ViewportToWorldPoint(Vector3(position.x / static_cast<float>(PixelWidth()),
        position.y / static_cast<float>(PixelHeight()), position.z));
}

Ray Camera::ViewportPointToRay(const Vector2& position) const
{
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(position.x, position.y, _near));
    const Vector3 origin = GetTransform().Position();
    // The near distance is kept above zero, so the two points differ and the direction has a
    // length.
    return Ray(nearPoint, nearPoint - origin);
}

Ray Camera::ScreenPointToRay(const Vector2& position) const
{
    return ViewportPointToRay(
        Vector2(position.x / static_cast<float>(PixelWidth()), position.y / static_cast<float>(PixelHeight())));
}

} // namespace Engine
