/*
 * Checks the values a material keeps by name and how renderers share materials. Renderers given
 * the same material see each change to it, until one asks for its own and gets a private copy that
 * it draws with from then on. Copies made from a template follow the same rule.
 */
#include "RenderTestScene.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Engine::Testing;

// A new material already has its main colour and main texture entries, though the texture itself
// is null. Offset 0 and scale 1 leave texture coordinates as they are.
TEST(Material, StartsWithTheMainColourAndTexture)
{
    const Material material("lane");
    EXPECT_TRUE(material.HasProperty("_BaseMap"));
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_FALSE(material.HasProperty("_Glossiness"));
    EXPECT_EQ(material.GetColor(), Color::white);
    EXPECT_EQ(material.MainTexture(), nullptr);
    EXPECT_EQ(material.GetTextureOffset("_BaseMap"), Vector2(0.0F, 0.0F));
    EXPECT_EQ(material.GetTextureScale("_BaseMap"), Vector2(1.0F, 1.0F));
}

// Setting a value creates the property, so names need no declaration beforehand.
TEST(Material, KeepsEachKindOfPropertyByName)
{
    Material material;
    const auto texture = Texture2D::Solid(2, 2, Color32(1, 2, 3, 4));
    material.SetFloat("_Speed", 2.5F);
    material.SetInt("_Count", 3);
    material.SetColor("_Tint", Color::red);
    material.SetVector("_Wind", Vector4(1.0F, 2.0F, 3.0F, 0.0F));
    material.SetTexture("_Detail", texture);
    material.SetTextureOffset("_BaseMap", Vector2(0.5F, 0.0F));
    material.SetTextureScale("_Detail", Vector2(2.0F, 3.0F));
    material.SetTextureWrapMode("_Detail", TextureWrapMode::Repeat);

    EXPECT_FLOAT_EQ(material.GetFloat("_Speed"), 2.5F);
    EXPECT_EQ(material.GetInt("_Count"), 3);
    EXPECT_EQ(material.GetColor("_Tint"), Color::red);
    EXPECT_EQ(material.GetVector("_Wind"), Vector4(1.0F, 2.0F, 3.0F, 0.0F));
    EXPECT_EQ(material.GetTexture("_Detail"), texture);
    EXPECT_EQ(material.MainTextureOffset(), Vector2(0.5F, 0.0F));
    EXPECT_EQ(material.GetTextureScale("_Detail"), Vector2(2.0F, 3.0F));
    // Scale, offset and wrap mode are kept separately for each texture name: setting the scale of
    // one leaves its offset at the default, and its wrap mode doesn't reach the main texture.
    EXPECT_EQ(material.GetTextureOffset("_Detail"), Vector2(0.0F, 0.0F));
    EXPECT_EQ(material.GetTextureWrapMode("_Detail"), TextureWrapMode::Repeat);
    EXPECT_EQ(material.MainTextureWrapMode(), TextureWrapMode::Clamp);
    for (const char* name : {"_Speed", "_Count", "_Tint", "_Wind", "_Detail"}) {
        EXPECT_TRUE(material.HasProperty(name)) << name;
    }
    // The main properties are the same whether named or not.
    material.SetColor("_Color", Color::blue);
    material.SetMainTexture(texture);
    material.SetMainTextureScale(Vector2(4.0F, 1.0F));
    EXPECT_EQ(material.GetColor(), Color::blue);
    EXPECT_EQ(material.GetTexture("_BaseMap"), texture);
    EXPECT_EQ(material.GetTextureScale("_BaseMap"), Vector2(4.0F, 1.0F));
    // Missing properties read as neutral values.
    EXPECT_FLOAT_EQ(material.GetFloat("_Missing"), 0.0F);
    // A missing colour reads as clear, unlike the main colour, which starts white. A missing scale
    // reads as 1, not 0, so it wouldn't collapse the texture coordinates.
    EXPECT_EQ(material.GetColor("_Missing"), Color::clear);
    EXPECT_EQ(material.GetTexture("_Missing"), nullptr);
    EXPECT_EQ(material.GetTextureScale("_Missing"), Vector2(1.0F, 1.0F));
    EXPECT_EQ(material.GetTextureWrapMode("_Missing"), TextureWrapMode::Clamp);
}

TEST(Material, SharedMaterialChangesEveryRendererAndOwnMaterialOnlyOne)
{
    World world;
    auto shared = std::make_shared<Material>("shared");
    auto& first = world.CreateGameObject("first").AddComponent<MeshRenderer>();
    auto& second = world.CreateGameObject("second").AddComponent<MeshRenderer>();
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);

    // Changed after both renderers received it, so the second can see the new offset only by
    // holding the same object and not a copy.
    shared->SetMainTextureOffset(Vector2(0.25F, 0.0F));
    EXPECT_EQ(second.DrawMaterial()->MainTextureOffset(), Vector2(0.25F, 0.0F));

    // The first call makes the private copy and later calls return that one, so a caller may ask
    // repeatedly without losing its changes.
    Material& own = first.GetMaterial();
    EXPECT_EQ(&own, &first.GetMaterial()); // made once
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(own.MainTextureOffset(), Vector2(0.25F, 0.0F)); // a copy of the values
    EXPECT_EQ(own.Name(), "shared (Instance)");
    own.SetColor(Color::green);
    EXPECT_EQ(shared->GetColor(), Color::white);
    // The second renderer still draws with the shared material; the first has switched to its own
    // without being told to.
    EXPECT_EQ(second.DrawMaterial(), shared.get());
    EXPECT_EQ(first.DrawMaterial(), &own);

    // Without any material, asking for one makes a default.
    auto& bare = world.CreateGameObject("bare").AddComponent<SpriteRenderer>();
    // Reading the material to draw with creates nothing, so it stays null until GetMaterial is
    // called.
    EXPECT_EQ(bare.DrawMaterial(), nullptr);
    EXPECT_EQ(bare.GetMaterial().GetColor(), Color::white);
}

TEST(Material, CopiesOfATemplateShareItsMaterialUntilTheyAskForTheirOwn)
{
    World world;
    auto shared = std::make_shared<Material>("template");
    GameObject& original = world.CreateTemplate("Item");
    auto& renderer = original.AddComponent<SpriteRenderer>();
    renderer.SetSharedMaterial(shared);
    renderer.SetSortingOrder(7);
    renderer.SetFlipX(true);

    // The copy takes over the renderer's settings but points to the same material, so making many
    // copies doesn't make many materials.
    GameObject& copy = world.Instantiate(original);
    auto* copied = copy.GetComponent<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->SharedMaterial(), shared);
    EXPECT_EQ(copied->SortingOrder(), 7);
    EXPECT_TRUE(copied->FlipX());
    // This is the moment the copy gets its own material. The red must reach neither the shared
    // material, still white, nor the template's renderer.
    copied->GetMaterial().SetColor(Color::red);
    EXPECT_EQ(shared->GetColor(), Color::white);
    EXPECT_EQ(renderer.SharedMaterial(), shared);
}

} // namespace
