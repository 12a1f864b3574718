/*
 * Checks the small text, colour and list helpers: splitting names into underscore form, turning
 * empty text into no value, reading and writing hex colours, and removing duplicates while
 * counting them. The cases lean towards the edges, such as digit runs, unreadable colours and an
 * output list that already holds something.
 */
#include "utils/ArrayUtils.h"
#include "utils/ColorUtils.h"
#include "utils/StringExtensions.h"

#include "engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Utils {
namespace {

TEST(StringExtensions, ToUnderscoreCaseSplitsWordsAndDigitRuns)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // A capital run ends before the letter that starts the next word, so "XMLParser" splits after
    // "XML". A digit run starts a new word but keeps a capital that follows it, as in "vector_3d",
    // and an underscore already there is not doubled.
    const std::vector<Case> cases = {
        {"PlayerWalkAnimation", "player_walk_animation"},
        {"XMLParser", "xml_parser"},
        {"level2Stage", "level_2_stage"},
        {"Vector3D", "vector_3d"},
        {"coin_01", "coin_01"},
        {"UI open", "ui_open"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::ToUnderscoreCase(c.text), c.expected) << c.text;
    }
}

TEST(StringExtensions, AsNullIfEmpty)
{
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(""), std::nullopt);
    // A blank is content, so only a text of length zero becomes nullopt.
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(" "), std::optional<std::string>(" "));
}

TEST(ColorUtils, HexTextsAndTags)
{
    const Engine::Color white(1, 1, 1, 1);
    struct Case {
        const char* text;
        Engine::Color expected;
    };
    // Six digits mean full alpha, and eight carry it in the last pair: 80 is 128 of 255. Colour
    // names are not understood and fall back to white.
    const std::vector<Case> cases = {
        {"ff0000", {1, 0, 0, 1}},
        {"#ff0000", {1, 0, 0, 1}},
        {"00FF0080", {0, 1, 0, 128.0F / 255.0F}},
        {"zz", white},
        {"red", white},
        {"", white},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(ColorUtils::FromHexStringOrWhite(c.text), MathTest::IsNear(c.expected, 1e-6F)) << c.text;
    }
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex. The tag leaves the alpha out.
    EXPECT_EQ(ColorUtils::ToTag({1.0F, 0.5F, 0.0F, 0.25F}), "<color=#FF8000>");
    EXPECT_EQ(ColorUtils::FromColorAndAlpha({0.1F, 0.2F, 0.3F, 1.0F}, 0.4F), Engine::Color(0.1F, 0.2F, 0.3F, 0.4F));
}

TEST(ArrayUtils, GenerateUniqueWithCountsKeepsFirstOccurrences)
{
    const std::vector<std::string> items = {"a", "b", "a", "c", "a"};
    // The leftover 9 must be gone afterwards: the counts are replaced, not appended to.
    std::vector<int> counts = {9};
    const auto unique = ArrayUtils::GenerateUniqueWithCounts<std::string>(
        items, [](const std::string& a, const std::string& b) { return a == b; }, counts);
    EXPECT_EQ(unique, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(counts, (std::vector<int>{3, 1, 1}));

    // The comparison decides what counts as equal, and the earlier item comes first.
    const std::vector<int> numbers = {10, 11, 25, 12, 21};
    std::vector<std::pair<int, int>> asked;
    const auto byTens = ArrayUtils::GenerateUniqueWithCounts<int>(
        numbers,
        [&asked](const int& earlier, const int& item) {
            // Records the argument order, which an equality that works both ways would not reveal.
            asked.emplace_back(earlier, item);
            return earlier / 10 == item / 10;
        },
        counts);
    // 10, 11 and 12 share the tens digit 1, and 25 and 21 share 2, so the first of each group
    // stays, with counts 3 and 2.
    EXPECT_EQ(byTens, (std::vector<int>{10, 25}));
    EXPECT_EQ(counts, (std::vector<int>{3, 2}));
    EXPECT_EQ(asked.front(), std::make_pair(10, 11));
}

} // namespace
} // namespace Utils
