/*
 * Checks that the font files can be found on this machine and that text is measured and drawn to
 * matching sizes. The DejaVu fonts must be installed.
 */
#include "engine/render/Font.h"
#include "engine/render/FontLocator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Engine;

TEST(FontLocator, FindsDejaVuAndRefusesStandIns)
{
    const auto book = FontLocator::Find();
    ASSERT_TRUE(book.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(*book));
    EXPECT_EQ(book->filename(), "DejaVuSans.ttf");
    EXPECT_EQ(FontLocator::DefaultBoldFont().filename(), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(FontLocator::DefaultFont(), *book);
    // An unknown family gives an empty result, not some other font.
    EXPECT_FALSE(FontLocator::Find("No Such Family Anywhere").has_value());
}

TEST(Font, DrawsTextIntoATextureOfItsMeasuredSize)
{
    const Font font(18);
    const auto extent = font.Measure("Score 120");
    // Only loose lower bounds, as exact sizes depend on the installed font.
    EXPECT_GT(extent.width, 40);
    EXPECT_GE(extent.height, 18);
    const auto texture = font.Render("Score 120", Color32(255, 255, 255, 255));
    EXPECT_EQ(texture->Width(), extent.width);
    int opaque = 0;
    for (const Color32 pixel : texture->Pixels()) {
        // Counts pixels more than half opaque, so a blank texture of the right size would fail.
        opaque += pixel.a > 128 ? 1 : 0;
    }
    EXPECT_GT(opaque, 50);

    // Breaks and wrapping make more lines.
    EXPECT_GE(font.Render("one\ntwo", Color32(0, 0, 0, 255))->Height(), 2 * font.LineSkip() - 2);
    EXPECT_GE(font.Render("a few words to wrap", Color32(0, 0, 0, 255), 60)->Height(), 2 * font.LineSkip() - 2);
    // Empty text still yields a texture, one pixel wide.
    EXPECT_EQ(font.Render("", Color32(0, 0, 0, 255))->Width(), 1);
    EXPECT_THROW(Font("/nonexistent/font.ttf", 12), std::runtime_error);
}

} // namespace
