#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <span>
#include <string_view>

namespace Utils {

// Reading and writing material properties that may not be there: a missing material, and a material
// without the named property, are skipped (a property is never added by these).
class MaterialUtils final {
public:
    MaterialUtils() = delete;

    using Materials = std::span<const std::shared_ptr<Engine::Material>>;

    [[nodiscard]] static float GetMaterialValue(const std::shared_ptr<Engine::Material>& material,
        std::string_view property, float defaultValue);

    static void SetMaterialValue(Materials materials, std::string_view property, const Engine::Color& color);
    static void SetMaterialValue(const std::shared_ptr<Engine::Material>& material, std::string_view property,
        float value);
    static void SetMaterialValue(Materials materials, std::string_view property, float value);
    static void SetMaterialValue(Materials materials, std::string_view property,
        const std::shared_ptr<Engine::Texture2D>& texture);
    // Stored as a four-component vector with w = 0.
    static void SetMaterialValue(Materials materials, std::string_view property, const Engine::Vector3& position);
};

} // namespace Utils
