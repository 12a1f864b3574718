#pragma once

#include "engine/core/Component.h"
#include "engine/core/SameBits.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <string_view>

namespace Engine {

enum class Space { World, Self };

// Placement of an object relative to its parent, and the hierarchy seen through it. Every object has
// exactly one, first among its components.
class Transform : public Component {
public:
    Transform() = default;
    // A copy hangs elsewhere, so it works its world placement out afresh.
    Transform(const Transform& other)
        : Component(other)
        , _localPosition(other._localPosition)
        , _localRotation(other._localRotation)
        , _localScale(other._localScale)
    {
    }

    [[nodiscard]] Vector3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const Vector3& position) noexcept
    {
        if (SameBits(_localPosition, position)) {
            return;
        }
        _localPosition = position;
        Moved();
        LocalPlacementChanged();
    }
    [[nodiscard]] Quaternion LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) noexcept
    {
        _localRotation = rotation;
        Moved();
    }
    [[nodiscard]] Vector3 LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const Vector3& scale) noexcept
    {
        if (SameBits(_localScale, scale)) {
            return;
        }
        _localScale = scale;
        Moved();
        LocalPlacementChanged();
    }
    [[nodiscard]] Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& angles);

    [[nodiscard]] Vector3 Position() const;
    void SetPosition(const Vector3& position);
    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    [[nodiscard]] Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& angles);
    // The world scale, ignoring the skew a rotated parent with uneven scale would give.
    [[nodiscard]] Vector3 LossyScale() const;

    [[nodiscard]] Vector3 Forward() const;
    [[nodiscard]] Vector3 Right() const;
    [[nodiscard]] Vector3 Up() const;

    // Both kept from one call to the next until this transform or one above it moves, as Rotation is.
    [[nodiscard]] Matrix4x4 LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 WorldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& direction) const;
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& direction) const;

    // Moves along the object's own axes by default, as engines do.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0.0F, 1.0F, 0.0F));

    // Told by Instantiate once the copy of a child is under the copy of its parent: a placement that
    // depends on the parent (an interface rectangle's) takes the copied parent for the original one.
    virtual void AdoptCopiedParent() noexcept {}

    [[nodiscard]] Transform* Parent() const noexcept;
    // Re-parents this object (null makes it a root of its scene). With worldPositionStays the object keeps
    // its world placement; without it, it keeps its local values under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] std::size_t ChildCount() const noexcept;
    [[nodiscard]] Transform& GetChild(std::size_t index) const;
    [[nodiscard]] Transform* Find(std::string_view name) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;
    [[nodiscard]] Transform& Root() const noexcept;

    // Takes over another transform's local placement (when a specialised transform replaces a plain one).
    void CopyPlacementFrom(const Transform& other) noexcept;

    [[nodiscard]] std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

protected:
    // Told when the local position or scale changed (to other bits), which an interface rectangle's
    // layout reads.
    virtual void LocalPlacementChanged() noexcept {}

private:
    // They hang objects elsewhere without SetParent.
    friend class GameObject;
    friend class Scene;
    friend class World;

    // Forgets the kept world placement of this transform and of all below it. Only a kept placement can
    // have kept ones below it (working one out works out the parent's first), so the walk stops at the
    // first transform that keeps neither matrix nor rotation.
    void Moved() noexcept;

    Vector3 _localPosition{0.0F, 0.0F, 0.0F};
    Quaternion _localRotation = Quaternion::identity;
    Vector3 _localScale{1.0F, 1.0F, 1.0F};
    mutable Matrix4x4 _localToWorld;
    // Kept only while _localToWorld is, which it is worked out from.
    mutable Matrix4x4 _worldToLocal;
    mutable Quaternion _rotation = Quaternion::identity;
    mutable bool _localToWorldKept = false;
    mutable bool _worldToLocalKept = false;
    mutable bool _rotationKept = false;
};

} // namespace Engine
