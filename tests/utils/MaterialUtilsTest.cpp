/*
 * Checks that material values are read with a fallback and written only where the property is
 * already present. The steps share two materials and build on each other: one has the extra
 * properties, the other lacks them, and a null entry sits between them in the list.
 */
#include "utils/MaterialUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Utils {
namespace {

TEST(MaterialUtils, ReadsAndWritesOnlyPropertiesThatExist)
{
    auto glowing = std::make_shared<Engine::Material>("Glowing");
    glowing->SetFloat("_Glow", 0.5F);
    glowing->SetVector("_Offset", {9, 9, 9, 9});
    auto plain = std::make_shared<Engine::Material>("Plain");
    // The null in the middle shows that a write skips it and still reaches the material behind it.
    const std::vector<std::shared_ptr<Engine::Material>> materials = {glowing, nullptr, plain};

    EXPECT_FLOAT_EQ(MaterialUtils::GetMaterialValue(glowing, "_Glow", 7.0F), 0.5F);
    EXPECT_FLOAT_EQ(MaterialUtils::GetMaterialValue(plain, "_Glow", 7.0F), 7.0F);
    EXPECT_FLOAT_EQ(MaterialUtils::GetMaterialValue(nullptr, "_Glow", 7.0F), 7.0F);

    MaterialUtils::SetMaterialValue(materials, "_Glow", 0.75F);
    EXPECT_FLOAT_EQ(glowing->GetFloat("_Glow"), 0.75F);
    EXPECT_FALSE(plain->HasProperty("_Glow")) << "never added";
    MaterialUtils::SetMaterialValue(plain, "_Glow", 1.0F);
    EXPECT_FALSE(plain->HasProperty("_Glow"));

    // Nothing above sets _Color, yet both materials take it, unlike _Glow, which only one of them
    // has.
    MaterialUtils::SetMaterialValue(materials, "_Color", Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(glowing->GetColor(), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(plain->GetColor(), Engine::Color(1, 0, 0, 1));

    // The old value was 9 in all four components, so a w of zero proves that it is overwritten
    // too.
    MaterialUtils::SetMaterialValue(materials, "_Offset", Engine::Vector3(1, 2, 3));
    EXPECT_EQ(glowing->GetVector("_Offset"), Engine::Vector4(1, 2, 3, 0)) << "w is zero";
    EXPECT_FALSE(plain->HasProperty("_Offset"));

    const auto texture = Engine::Texture2D::Solid(2, 2, Engine::Color32{1, 2, 3, 255}, "t");
    MaterialUtils::SetMaterialValue(materials, std::string(Engine::Material::MainTextureProperty), texture);
    EXPECT_EQ(glowing->MainTexture(), texture);
    EXPECT_EQ(plain->MainTexture(), texture);

    EXPECT_NO_THROW(MaterialUtils::SetMaterialValue(MaterialUtils::Materials{}, "_Glow", 1.0F)) << "no array";
}

} // namespace
} // namespace Utils
