/*
 * Checks the three helpers that handle text from outside the program: a nesting limit for JSON,
 * shortening of long text, and repair of invalid UTF-8. Tables of named cases drive the nesting
 * and repair tests, and the name is printed when a case fails. The nesting check only tracks
 * brackets and strings, so the cases feed it text that is not valid JSON as well. Lengths and
 * positions count bytes, not characters.
 */
#include "engine/storage/OutsideText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine::Storage;

// Gives arrays nested exactly that deep and properly closed, so Nested(2) is "[[]]".
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(OutsideText, JsonNestingIsLimitedOutsideStrings)
{
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {"at the limit", Nested(MaxJsonNesting), false},
        {"one deeper", Nested(MaxJsonNesting + 1), true},
        {"the crash of the tester's player file", "{\"playerName\":" + Nested(100000) + "}", true},
        {"objects count as well", std::string(MaxJsonNesting + 1, '{'), true},
        {"siblings do not add up", "[" + std::string(1000, ' ') + "[],[],[],[]" + "]", false},
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", false},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", false},
        {"an escaped backslash ends it", "[\"\\\\\"" + std::string(MaxJsonNesting, '[') + "]", true},
        {"a backslash and an escaped quote keep it open", "[\"\\\\\\\"" + std::string(1000, '[') + "\"]", false},
        {"a string that never ends hides the rest", "[\"" + std::string(1000, '['), false},
        {"after a string, nesting counts again", "[\"a\\\"b\"," + std::string(MaxJsonNesting, '[') + "]", true},
        {"no JSON at all", "]]]}}} not json", false},
    };
    for (const Case& c : cases) {
        // A refusal must be a std::runtime_error; accepted text returns without any exception,
        // even when it would not parse.
        if (c.refused) {
            EXPECT_THROW(RequireJsonNesting(c.text), std::runtime_error) << c.name;
        } else {
            EXPECT_NO_THROW(RequireJsonNesting(c.text)) << c.name;
        }
    }
    try {
        // Bytes 0 and 1 open levels 1 and 2, and byte 2 opens the third, so the reported position
        // counts from zero.
        RequireJsonNesting("[[[", 2);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the JSON nests arrays and objects deeper than 2 levels (at byte 2)");
    }
}

// The limit covers only the kept part of the text; the ellipsis, three bytes in UTF-8, and the
// original length come on top. The last check shows a default limit of 120: 120 + 3 + 18 gives 141
// bytes.
TEST(OutsideText, AbbreviateCutsLongTextAtACharacterAndSaysHowLongItWas)
{
    // Five bytes with a limit of five still fit, so nothing is cut or added.
    EXPECT_EQ(Abbreviate("short", 5), "short");
    EXPECT_EQ(Abbreviate("abcdefgh", 3), "abc\xE2\x80\xA6 (8 bytes)");
    // "ü" is two bytes; a cut after its first byte moves back before it.
    EXPECT_EQ(Abbreviate("a\xC3\xBC"
                         "bc",
                  2),
        "a\xE2\x80\xA6 (5 bytes)");
    // Two hundred megabytes on purpose: the length is what is under test.
    EXPECT_EQ(Abbreviate(std::string(200'000'000, 'x')).size(), // NOLINT(bugprone-string-constructor)
        120U + 3U + std::string(" (200000000 bytes)").size());
}

TEST(OutsideText, RepairReplacesEveryByteThatIsNoUtf8)
{
    struct Case {
        const char* name;
        std::string text;
        std::string repaired;
        // Counts replaced bytes, not broken sequences: the two bytes of a sequence cut short give
        // 2, and the three of a surrogate give 3.
        std::size_t replaced;
    };
    // U+FFFD in UTF-8. It takes three bytes, so a repaired text can be longer than its input.
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"ascii", "Wasabi12", "Wasabi12", 0},
        {"two, three and four bytes", "\xC3\xBC\xE2\x98\x85\xF0\x9F\x8D\xA3", "\xC3\xBC\xE2\x98\x85\xF0\x9F\x8D\xA3",
            0},
        {"a Latin-1 name", "Jos\xE9", "Jos" + r, 1},
        {"a stray continuation byte", "a\x80z", "a" + r + "z", 1},
        {"a sequence cut short", "a\xE2\x98", "a" + r + r, 2},
        {"an overlong slash", "\xC0\xAF", r + r, 2},
        {"an overlong three-byte form", "\xE0\x80\xAF", r + r + r, 3},
        {"a surrogate", "\xED\xA0\x80", r + r + r, 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r, 4},
        {"bytes that never start anything", "\xFE\xFF", r + r, 2},
        {"the replacement character itself", r, r, 0},
    };
    for (const Case& c : cases) {
        // The repair changes its argument in place, so it works on a copy and leaves the table as
        // it was.
        std::string text = c.text;
        EXPECT_EQ(RepairUtf8(text), c.replaced) << c.name;
        EXPECT_EQ(text, c.repaired) << c.name;
    }
}

} // namespace
