/*
 * Checks the text form of the engine's math types: a formatter writes one name=value line per
 * element and reads the value back from such text. AddPlatformSurrogates must be called on a
 * formatter first, since without it these types are refused.
 */
#include "player/BinaryFormatterExtension.h"

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(BinaryFormatterExtension, MatrixElementsAreNamedByRowThenColumn)
{
    Utils::NamedValueFormatter formatter;
    Utils::BinaryFormatterExtension::AddPlatformSurrogates(formatter);
    Engine::Matrix4x4 matrix;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Each value spells its own position, so a swap of row and column shows: row 2, column
            // 3 holds 23.5. Halves are exact in a float, which allows the plain equality check
            // after reading.
            matrix(row, column) = static_cast<float>(row * 10 + column) + 0.5F;
        }
    }
    const std::string text = formatter.Serialize(matrix);
    EXPECT_THAT(text, testing::StartsWith("m00=0.5\nm01=1.5\nm02=2.5\nm03=3.5\nm10=10.5\n"));
    EXPECT_THAT(text, testing::EndsWith("m33=33.5\n"));
    const auto read = formatter.Deserialize<Engine::Matrix4x4>(text);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(read(row, column), matrix(row, column));
        }
    }
    // Read by name, not by position.
    EXPECT_EQ(formatter.Deserialize<Engine::Matrix4x4>("m33=7\n" + text.substr(0, text.rfind("m33")))(3, 3), 7.0F);
}

TEST(BinaryFormatterExtension, VectorsAndBoxesRoundTrip)
{
    Utils::NamedValueFormatter formatter;
    Utils::BinaryFormatterExtension::AddPlatformSurrogates(formatter);
    EXPECT_EQ(formatter.Serialize(Engine::Vector2(1.49F, -2.0F)), "x=1.49\ny=-2\n");
    EXPECT_EQ(formatter.Deserialize<Engine::Vector3>(formatter.Serialize(Engine::Vector3(1, 2, 3))),
        Engine::Vector3(1, 2, 3));
    const Engine::Bounds box(Engine::Vector3(1, 2, 3), Engine::Vector3(4, 6, 8));
    EXPECT_EQ(formatter.Deserialize<Engine::Bounds>(formatter.Serialize(box)), box);
}

TEST(BinaryFormatterExtension, WithoutSurrogatesOrWithBadTextNothingIsRead)
{
    Utils::NamedValueFormatter bare;
    EXPECT_THROW((void)bare.Serialize(Engine::Vector2(1, 2)), std::invalid_argument);
    Utils::NamedValueFormatter formatter;
    Utils::BinaryFormatterExtension::AddPlatformSurrogates(formatter);
    // A missing name is out_of_range; a value that is no number, or a line without a name, is
    // invalid_argument.
    EXPECT_THROW((void)formatter.Deserialize<Engine::Vector2>("x=1\n"), std::out_of_range);
    EXPECT_THROW((void)formatter.Deserialize<Engine::Vector2>("x=one\ny=2\n"), std::invalid_argument);
    EXPECT_THROW((void)formatter.Deserialize<Engine::Vector2>("=1\ny=2\n"), std::invalid_argument);
}

} // namespace
