/*
 * Reads and writes named properties on materials, passing over those that lack the property. The
 * writers that take several materials share one loop, which does the tests and calls back with the
 * setter for the value's type. The writer for a single material goes through the same loop as a
 * list of one.
 */
#include "utils/MaterialUtils.h"

#include "engine/math/Vector4.h"

namespace Utils {

namespace {

// The callback runs before this returns, so the writers' lambdas can capture their parameters by
// reference.
template <typename Set>
void ForEachWithProperty(MaterialUtils::Materials materials, std::string_view property, Set&& set)
{
    for (const std::shared_ptr<Engine::Material>& material : materials) {
        if (material && material->HasProperty(property)) {
            set(*material);
        }
    }
}

} // namespace

float MaterialUtils::GetMaterialValue(const std::shared_ptr<Engine::Material>& material, std::string_view property,
    float defaultValue)
{
    // The null test has to come first, as the property lookup goes through the pointer.
    return material && material->HasProperty(property) ? material->GetFloat(property) : defaultValue;
}

void MaterialUtils::SetMaterialValue(Materials materials, std::string_view property, const Engine::Color& color)
{
    ForEachWithProperty(materials, property, [&](Engine::Material& material) { material.SetColor(property, color); });
}

void MaterialUtils::SetMaterialValue(const std::shared_ptr<Engine::Material>& material, std::string_view property,
    float value)
{
    // The span points at the caller's own shared pointer, so no reference count changes. It is not
    // kept after the call.
    SetMaterialValue(Materials(&material, 1), property, value);
}

void MaterialUtils::SetMaterialValue(Materials materials, std::string_view property, float value)
{
    ForEachWithProperty(materials, property, [&](Engine::Material& material) { material.SetFloat(property, value); });
}

void MaterialUtils::SetMaterialValue(Materials materials, std::string_view property,
    const std::shared_ptr<Engine::Texture2D>& texture)
{
    ForEachWithProperty(materials, property,
        [&](Engine::Material& material) { material.SetTexture(property, texture); });
}

void MaterialUtils::SetMaterialValue(Materials materials, std::string_view property, const Engine::Vector3& position)
{
    const Engine::Vector4 value(position.x, position.y, position.z, 0.0F);
    ForEachWithProperty(materials, property, [&](Engine::Material& material) { material.SetVector(property, value); });
}

} // namespace Utils
