/*
 * Keeps an object's placement relative to its parent and derives world values from it by climbing
 * the parent chain. The world matrices and rotation are worked out on first use and kept until
 * Moved drops them for the object and its descendants. World setters turn their argument into the
 * parent's space and hand it to the local setters. The rest edits the hierarchy: SetParent and
 * SetSiblingIndex move the owning pointers between or within lists, while references to the
 * objects stay valid.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

// A zero divisor returns the value unchanged, so a parent flattened on one axis does not put
// infinity or NaN into a child's scale.
float SafeDivide(float value, float by) { return by == 0.0F ? value : value / by; }

} // namespace

void Transform::Moved() noexcept
{
    // A child can only keep a world value after its parent has kept the same one, since working it
    // out asks the parent first. With neither kept here, no descendant has anything to drop and
    // the walk can stop. The inverse needs no test: it is built from the kept world matrix.
    if (!_localToWorldKept && !_rotationKept) {
        return;
    }
    _localToWorldKept = false;
    _worldToLocalKept = false;
    _rotationKept = false;
    GameObject& object = GetGameObject();
    for (const auto& child : object._children) {
        child->GetTransform().Moved();
    }
}

// Copies local values only, so under a different parent the world placement can differ from the
// other's.
void Transform::CopyPlacementFrom(const Transform& other) noexcept
{
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    Moved();
    LocalPlacementChanged();
}

// Only the quaternion is stored, so the angles read back need not be the ones that were set.
Vector3 Transform::LocalEulerAngles() const { return _localRotation.EulerAngles(); }

void Transform::SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

Transform* Transform::Parent() const noexcept
{
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    if (!_localToWorldKept) {
        const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        const Transform* parent = Parent();
        // The parent's matrix goes on the left, so a point is placed by the local matrix first and
        // then by the parent's. The call fills the kept matrix of each ancestor that lacks one.
        _localToWorld = parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
        _localToWorldKept = true;
    }
    return _localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    if (!_worldToLocalKept) {
        _worldToLocal = LocalToWorldMatrix().Inverse();
        _worldToLocalKept = true;
    }
    return _worldToLocal;
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position)
{
    // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local (14 - 10)
    // / 2 = 2.
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const
{
    if (!_rotationKept) {
        const Transform* parent = Parent();
        _rotation = parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
        _rotationKept = true;
    }
    return _rotation;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    const Transform* parent = Parent();
    // World rotation is parent * local, so the local part is the parent's inverse * world, in that
    // order.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return Rotation().EulerAngles(); }

void Transform::SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }

// Multiplies scales axis by axis up the chain and ignores rotation: 3 under a parent of 2 gives 6.
// Skew from a rotated child under an unevenly scaled parent does not show in it.
Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0.0F, 0.0F, 1.0F); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1.0F, 0.0F, 0.0F); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0.0F, 1.0F, 0.0F); }

Vector3 Transform::TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Quaternion::Inverse(Rotation()) * direction;
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    if (relativeTo == Space::Self) {
        // The direction is turned by the rotation but not scaled, so a step of 1 covers one world
        // unit whatever the object's scale.
        SetPosition(Position() + TransformDirection(translation));
    } else {
        SetPosition(Position() + translation);
    }
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo)
{
    const Quaternion rotation = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's.
        SetLocalRotation(_localRotation * rotation);
    } else {
        SetRotation(rotation * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo)
{
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp)
{
    const Vector3 forward = worldPosition - Position();
    // A target at the object's own position gives no direction to face, so the rotation is left
    // alone.
    if (forward.SqrMagnitude() > 0.0F) {
        SetRotation(Quaternion::LookRotation(forward, worldUp));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject& object = GetGameObject();
    GameObject* newParent = parent != nullptr ? &parent->GetGameObject() : nullptr;
    if (newParent == object._parent) {
        return;
    }
    // Hanging an object below itself would make a loop that owns itself and that the climbs to the
    // root would never leave.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw std::logic_error("\"" + object.Path() + "\" cannot be put under \"" + newParent->Path()
            + "\", which is itself or one of its children");
    }
    // Activity, world placement and scene are read before detaching, because they depend on the
    // old parent and Release clears the scene pointer.
    const bool wasActive = object.ActiveInHierarchy();
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    Scene* scene = object.GetScene();

    std::unique_ptr<GameObject> owned;
    if (object._parent != nullptr) {
        auto& siblings = object._parent->_children;
        const auto found = std::find_if(siblings.begin(), siblings.end(),
            [&object](const auto& child) { return child.get() == &object; });
        owned = std::move(*found);
        siblings.erase(found);
    } else if (scene != nullptr) {
        owned = scene->Release(object);
    } else {
        throw std::logic_error("\"" + object.Path() + "\" belongs to no scene and cannot be re-parented");
    }

    if (newParent != nullptr) {
        owned->_parent = newParent;
        // Only a root carries a scene pointer of its own; Adopt sets it again when the object
        // becomes one.
        owned->_scene = nullptr;
        newParent->_children.push_back(std::move(owned));
    } else {
        scene->Adopt(std::move(owned));
    }
    object.Rehung();

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // The local scale is the old world scale divided by the new parent's: 2 under a parent of
        // 4 becomes 0.5. Without worldPositionStays the local values are kept and the object may
        // jump in the world.
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3(1.0F, 1.0F, 1.0F);
        SetLocalScale(Vector3(SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
            SafeDivide(scale.z, parentScale.z)));
    }

    // Done last, so the tree is woken or put to sleep with its new parent and placement already
    // set, and only when its activity really changed.
    const bool isActive = object.ActiveInHierarchy();
    if (wasActive && !isActive) {
        object.GetWorld().DeactivateTree(object);
    } else if (!wasActive && isActive) {
        object.GetWorld().ActivateTree(object);
    }
}

std::size_t Transform::ChildCount() const noexcept { return GetGameObject().ChildCount(); }

Transform& Transform::GetChild(std::size_t index) const { return GetGameObject().Child(index).GetTransform(); }

Transform* Transform::Find(std::string_view name) const
{
    // Accepts a path of child names, "Panel/Button", as engines do.
    const Transform* current = this;
    std::string_view rest = name;
    // "Panel/Button" looks up "Panel" among the children, then "Button" among that child's. An
    // empty name returns this transform, and a trailing slash is ignored.
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        GameObject* child = current->GetGameObject().FindChild(part);
        if (child == nullptr) {
            return nullptr;
        }
        current = &child->GetTransform();
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept
{
    for (const Transform* current = this; current != nullptr; current = current->Parent()) {
        if (current == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() const noexcept
{
    const Transform* current = this;
    while (current->Parent() != nullptr) {
        current = current->Parent();
    }
    return const_cast<Transform&>(*current);
}

std::size_t Transform::GetSiblingIndex() const
{
    GameObject& object = GetGameObject();
    if (object.Parent() == nullptr) {
        const Scene* scene = object.GetScene();
        if (scene == nullptr) {
            return 0;
        }
        const auto roots = scene->GetRootGameObjects();
        return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &object) - roots.begin());
    }
    const auto& siblings = object.Parent()->_children;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
        [&object](const auto& child) { return child.get() == &object; });
    return static_cast<std::size_t>(found - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index)
{
    GameObject& object = GetGameObject();
    auto& siblings = object.Parent() != nullptr ? object.Parent()->_children : object.GetScene()->_roots;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
        [&object](const auto& child) { return child.get() == &object; });
    if (found == siblings.end()) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    object.GetWorld().MarkHierarchyChanged();
    // The index counts places after the object has been taken out: moving A to 1 in A, B, C leaves
    // B, C and gives B, A, C. Larger values are cut to the end of the list.
    const std::size_t target = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(target), std::move(owned));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// -1 becomes the largest size_t, which SetSiblingIndex cuts to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

} // namespace Engine
