/*
 * Converts vectors, boxes and matrices to named single values and back, for a formatter that looks
 * up a surrogate by type. Writing and reading build their names the same way, so a name changed on
 * one side only would no longer be found by the other. Objects arrive as untyped pointers, so each
 * surrogate must be registered under exactly the type it casts to.
 */
#include "player/BinaryFormatterExtension.h"

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Utils {
namespace {

// Row 1, column 2 gives "m12". One digit each is enough to keep the names distinct, as both
// indexes run from 0 to 3.
std::string ElementName(int row, int column) { return "m" + std::to_string(row) + std::to_string(column); }

// The prefix goes straight in front of the component letter: "center." gives "center.x", an empty
// one plain "x".
void AddVector3(SerializationInfo& info, const std::string& prefix, const Engine::Vector3& vector)
{
    info.AddValue(prefix + "x", vector.x);
    info.AddValue(prefix + "y", vector.y);
    info.AddValue(prefix + "z", vector.z);
}

Engine::Vector3 GetVector3(const SerializationInfo& info, const std::string& prefix)
{
    // The arguments may be evaluated in any order, which is harmless because each value is fetched
    // by its name.
    return Engine::Vector3(info.GetSingle(prefix + "x"), info.GetSingle(prefix + "y"), info.GetSingle(prefix + "z"));
}

} // namespace

void Matrix4x4SerializationSurrogate::GetObjectData(const void* object, SerializationInfo& info) const
{
    const auto& matrix = *static_cast<const Engine::Matrix4x4*>(object);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            info.AddValue(ElementName(row, column), matrix(row, column));
        }
    }
}

void Matrix4x4SerializationSurrogate::SetObjectData(void* object, const SerializationInfo& info) const
{
    auto& matrix = *static_cast<Engine::Matrix4x4*>(object);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Overwrites the elements of an existing matrix in place; all sixteen are assigned.
            matrix(row, column) = info.GetSingle(ElementName(row, column));
        }
    }
}

void Vector2SerializationSurrogate::GetObjectData(const void* object, SerializationInfo& info) const
{
    const auto& vector = *static_cast<const Engine::Vector2*>(object);
    info.AddValue("x", vector.x);
    info.AddValue("y", vector.y);
}

void Vector2SerializationSurrogate::SetObjectData(void* object, const SerializationInfo& info) const
{
    auto& vector = *static_cast<Engine::Vector2*>(object);
    vector.x = info.GetSingle("x");
    vector.y = info.GetSingle("y");
}

void Vector3SerializationSurrogate::GetObjectData(const void* object, SerializationInfo& info) const
{
    AddVector3(info, "", *static_cast<const Engine::Vector3*>(object));
}

void Vector3SerializationSurrogate::SetObjectData(void* object, const SerializationInfo& info) const
{
    *static_cast<Engine::Vector3*>(object) = GetVector3(info, "");
}

void BoundsSerializationSurrogate::GetObjectData(const void* object, SerializationInfo& info) const
{
    const auto& bounds = *static_cast<const Engine::Bounds*>(object);
    // The prefixes keep the two vectors apart, since both would otherwise write "x", "y" and "z"
    // into the same info.
    AddVector3(info, "center.", bounds.center);
    AddVector3(info, "extents.", bounds.extents);
}

void BoundsSerializationSurrogate::SetObjectData(void* object, const SerializationInfo& info) const
{
    auto& bounds = *static_cast<Engine::Bounds*>(object);
    bounds.center = GetVector3(info, "center.");
    bounds.extents = GetVector3(info, "extents.");
}

void BinaryFormatterExtension::AddPlatformSurrogates(NamedValueFormatter& binaryFormatter)
{
    // Starts a new selector holding just these four surrogates, rather than extending one the
    // formatter may already have.
    auto selector = std::make_shared<SurrogateSelector>();
    selector->AddSurrogate(typeid(Engine::Vector2), std::make_unique<Vector2SerializationSurrogate>());
    selector->AddSurrogate(typeid(Engine::Vector3), std::make_unique<Vector3SerializationSurrogate>());
    selector->AddSurrogate(typeid(Engine::Bounds), std::make_unique<BoundsSerializationSurrogate>());
    selector->AddSurrogate(typeid(Engine::Matrix4x4), std::make_unique<Matrix4x4SerializationSurrogate>());
    binaryFormatter.SetSurrogateSelector(std::move(selector));
}

} // namespace Utils
