/*
 * Pins down which request bodies become a LeaderboardPost and which are refused. One test reads
 * the game's own body field by field, one parses values that lie exactly on the limits, and one
 * feeds broken bodies and compares the reason in the InvalidPost. The limits for names and device
 * ids come from the class's constants, whereas the expected messages spell the numbers out, so
 * changing a limit means changing the texts here too.
 */
#include "portal/LeaderboardPost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Portal::InvalidPost;
using Portal::LeaderboardPost;
using ::testing::HasSubstr;

// The body exactly as the game writes it: compact, members in the game's order, revenue a float.
constexpr const char* GameBody =
    R"({"username":"Wasabi4711","device_id":"3f2c9a4e-1b7d-4c2e-9a51-0d6f3b8e7a21","high_score":1250,"video_view_count":3,"revenue":1.49})";

TEST(LeaderboardPost, ReadsTheBodyTheGameSends)
{
    const LeaderboardPost post = LeaderboardPost::Parse(GameBody);
    EXPECT_EQ(post.Username, "Wasabi4711");
    EXPECT_EQ(post.DeviceId, "3f2c9a4e-1b7d-4c2e-9a51-0d6f3b8e7a21");
    EXPECT_EQ(post.HighScore, 1250);
    EXPECT_EQ(post.VideoViewCount, 3);
    // Compared as floats because the game writes a float: the parsed double need only agree with
    // 1.49 to that precision.
    EXPECT_FLOAT_EQ(static_cast<float>(post.Revenue), 1.49F);
}

TEST(LeaderboardPost, TakesTheValuesAtTheirLimits)
{
    struct Case {
        const char* name;
        std::string body;
    };
    // Exactly the permitted number of characters; the refusal test below uses one more, so the two
    // together fix where the limit lies.
    const std::string longName(LeaderboardPost::MaxUsernameCharacters, 'n');
    // Characters, not bytes: 64 two-byte letters are 128 bytes and still a fair name.
    std::string accented;
    for (std::size_t i = 0; i < LeaderboardPost::MaxUsernameCharacters; ++i) {
        // One letter in two bytes of UTF-8. A check that counted bytes would see twice the limit
        // and refuse the name.
        accented += "\xC3\xA9";
    }
    const std::string longId(LeaderboardPost::MaxDeviceIdLength, 'a');
    const Case cases[] = {
        {"members in another order, with spaces",
            R"({ "revenue": 0, "high_score": 0, "device_id": "d", "video_view_count": 0, "username": "x" })"},
        {"an empty name", R"({"username":"","device_id":"d","high_score":1,"video_view_count":0,"revenue":0})"},
        {"the largest scores",
            R"({"username":"x","device_id":"d","high_score":2147483647,"video_view_count":2147483647,"revenue":0})"},
        {"a name of 64 letters",
            R"({"username":")" + longName + R"(","device_id":"d","high_score":1,"video_view_count":0,"revenue":0})"},
        {"a name of 64 accented letters",
            R"({"username":")" + accented + R"(","device_id":"d","high_score":1,"video_view_count":0,"revenue":0})"},
        {"a device id of 128 characters",
            R"({"username":"x","device_id":")" + longId + R"(","high_score":1,"video_view_count":0,"revenue":0})"},
        {"revenue written as an integer",
            R"({"username":"x","device_id":"d","high_score":1,"video_view_count":0,"revenue":12})"},
    };
    // Only acceptance is checked here, not the values read; the test above covers those.
    for (const Case& c : cases) {
        EXPECT_NO_THROW((void)LeaderboardPost::Parse(c.body)) << c.name;
    }
}

TEST(LeaderboardPost, RefusesBodiesThatAreNotTheRecordWithAReason)
{
    struct Case {
        const char* name;
        std::string body;
        const char* reason;
    };
    const std::string tooLong(LeaderboardPost::MaxUsernameCharacters + 1, 'n');
    const std::string idTooLong(LeaderboardPost::MaxDeviceIdLength + 1, 'a');
    // Builds a body with a single faulty member by swapping its value in a good one. For
    // high_score and 12.5 it finds the quoted name, skips its 10 letters plus two quotes and the
    // colon, and replaces everything up to the next comma or brace, here the 1. The value goes in
    // as raw JSON, so strings must bring their own quotes, and the member must be one that the
    // body has.
    const auto with = [](const std::string& member, const std::string& value) {
        std::string body = R"({"username":"x","device_id":"d","high_score":1,"video_view_count":0,"revenue":0})";
        const std::size_t at = body.find("\"" + member + "\":") + member.size() + 3;
        const std::size_t end = body.find_first_of(",}", at);
        return body.replace(at, end - at, value);
    };
    // Each reason is a fragment of the message, long enough to tell one rule from another. The
    // numbers sit at the edges: 2147483648 is one more than a signed 32-bit integer holds and is
    // refused for its range, while 18446744073709551616 is 2 to the power of 64, too large for any
    // 64-bit integer, and is refused as not being an integer. The escapes stand in raw strings, so
    // the JSON parser decodes them and the control characters appear only in the parsed name.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"not JSON", "username=x", "not JSON"},
        {"cut short", R"({"username":"x","device_id":)", "not JSON"},
        {"an array", R"([1,2])", "JSON object"},
        {"a string", R"("x")", "JSON object"},
        {"no username", R"({"device_id":"d","high_score":1,"video_view_count":0,"revenue":0})",
            "\"username\" is missing"},
        {"no device id", R"({"username":"x","high_score":1,"video_view_count":0,"revenue":0})",
            "\"device_id\" is missing"},
        {"no score", R"({"username":"x","device_id":"d","video_view_count":0,"revenue":0})",
            "\"high_score\" is missing"},
        {"no revenue", R"({"username":"x","device_id":"d","high_score":1,"video_view_count":0})",
            "\"revenue\" is missing"},
        {"an unknown member",
            R"({"username":"x","device_id":"d","high_score":1,"video_view_count":0,"revenue":0,"coins":5})",
            "unknown member \"coins\""},
        {"a numeric name", with("username", "7"), "\"username\" must be a string"},
        {"a numeric device id", with("device_id", "7"), "\"device_id\" must be a string"},
        {"a score in quotes", with("high_score", "\"12\""), "\"high_score\" must be an integer"},
        {"a fractional score", with("high_score", "12.5"), "\"high_score\" must be an integer"},
        {"a negative score", with("high_score", "-1"), "\"high_score\" must be between 0 and 2147483647"},
        {"a score past 32 bits", with("high_score", "2147483648"), "\"high_score\" must be between"},
        {"a score past 64 bits", with("high_score", "18446744073709551616"), "\"high_score\" must be an integer"},
        {"a negative view count", with("video_view_count", "-3"), "\"video_view_count\" must be between"},
        {"a boolean view count", with("video_view_count", "true"), "\"video_view_count\" must be an integer"},
        {"revenue in quotes", with("revenue", "\"1.49\""), "\"revenue\" must be a number"},
        {"negative revenue", with("revenue", "-0.5"), "\"revenue\" must be a finite number of at least 0"},
        {"a name of 65 letters", with("username", "\"" + tooLong + "\""), "at most 64 characters"},
        {"a name with a line break", with("username", R"("a\nb")"), "control characters"},
        {"a name with a NUL", with("username", R"("a\u0000b")"), "control characters"},
        {"a name with a C1 control", with("username", R"("a\u0085b")"), "control characters"},
        {"an empty device id", with("device_id", R"("")"), "\"device_id\" must be 1 to 128"},
        {"a device id of 129 characters", with("device_id", "\"" + idTooLong + "\""), "\"device_id\" must be 1 to 128"},
        {"a device id with a slash", with("device_id", R"("a/b")"), "\"device_id\" must be"},
        {"a device id with a space", with("device_id", R"("a b")"), "\"device_id\" must be"},
        {"a device id of dots", with("device_id", R"("..")"), "\"device_id\" must be"},
    };
    for (const Case& c : cases) {
        try {
            (void)LeaderboardPost::Parse(c.body);
            // Reached only when Parse returned normally. An exception of another type is not
            // caught here and fails the whole test, so every refusal has to be an InvalidPost.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InvalidPost& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.name;
        }
    }
}

} // namespace
