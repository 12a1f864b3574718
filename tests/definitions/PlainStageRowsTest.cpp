/*
 * Compares two readers of the same stage rows: the direct one, ReadPlainStageRows, and the one
 * that goes through the JSON tree. Where the direct reader gives a result it must equal the
 * tree's; text outside the plain form must give no value, which leaves it to the tree. Excessive
 * nesting is the exception: there the direct reader has to throw the same error.
 */
#include "definitions/PlainStageRows.h"

#include "definitions/RecordJson.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace Corvane::Definitions;

// The rows as the JSON tree gives them, which the direct reading must give too.
std::vector<StageRow> RowsOfTheTree(std::string_view text)
{
    std::vector<StageRow> rows;
    for (const RecordJson& row : ParseRecordJson(text)) {
        rows.push_back(row.get<StageRow>());
    }
    return rows;
}

// columnCount is compared with -1 and not with the tree, so the direct reader must leave it at
// that value.
void ExpectSameRows(const std::vector<StageRow>& read, const std::vector<StageRow>& tree, const std::string& name)
{
    // Ends only this helper on a mismatch, before an index could run past the shorter list; the
    // calling test goes on with its next case.
    ASSERT_EQ(read.size(), tree.size()) << name;
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].id, tree[i].id) << name << " row " << i;
        EXPECT_EQ(read[i].minLevel, tree[i].minLevel) << name << " row " << i;
        EXPECT_EQ(read[i].maxLevel, tree[i].maxLevel) << name << " row " << i;
        EXPECT_EQ(read[i].columnJoin, tree[i].columnJoin) << name << " row " << i;
        EXPECT_EQ(read[i].columnCount, -1) << name << " row " << i;
    }
}

TEST(PlainStageRows, ReadsWhatTheTreeReads)
{
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"a stage", R"([{"id":1,"minLevel":0,"maxLevel":2,"columnJoin":"C;;F"},{"columnJoin":""}])"},
        {"no rows", " [ ] "},
        {"the last of two members counts", R"([{"id":1,"id":2,"columnJoin":"A","columnJoin":"B"}])"},
        {"null is as if missing", R"([{"id":5,"id":null,"minLevel":null,"columnJoin":"C","columnJoin":null}])"},
        {"members nobody reads hold anything",
            R"([{"x":{"y":[1,2,{"id":"no"}]},"note":"s","f":1.5,"b":true,"n":null,"id":3,"z":[[],{}]}])"},
        {"escapes in names and text", R"([{"col\u0075mnJoin":"C;\u0046","\u0069d":7}])"},
        {"the ends of 32 bits", R"([{"id":-2147483648,"maxLevel":2147483647,"minLevel":-0}])"},
        {"text with what looks like JSON", R"([{"columnJoin":"]}{[\"\\"}])"},
        {"white space", "\n[\t{ \"id\" : 4 ,\r\n \"columnJoin\" : \"H\" } ]\n"},
    };
    for (const Case& c : cases) {
        const auto read = ReadPlainStageRows(c.text);
        ASSERT_TRUE(read.has_value()) << c.name;
        ExpectSameRows(*read, RowsOfTheTree(c.text), c.name);
    }
}

// What the tree reader refuses, or reads only by way of a member it takes back, is left to it, so that
// its errors are the ones raised.
TEST(PlainStageRows, LeavesAnythingElseToTheTree)
{
    // The limits are exact: 2147483647 is read in the test above, while 2147483648 is left to the
    // tree, and so is 1.0, although its value is whole.
    const char* const texts[] = {
        "",
        "5",
        "null",
        R"("rows")",
        "{}",
        R"({"id":1})",
        "[1]",
        "[null]",
        "[[]]",
        R"(["row"])",
        R"([{"id":"1"}])",
        R"([{"id":1.0}])",
        R"([{"id":2147483648}])",
        R"([{"id":-2147483649}])",
        R"([{"minLevel":true}])",
        R"([{"maxLevel":[1]}])",
        R"([{"id":{}}])",
        R"([{"columnJoin":5}])",
        R"([{"columnJoin":["C"]}])",
        R"([{"columnJoin":{}}])",
        R"([{"id":"x","id":3}])",
        R"([{"id":1})",
        R"([{"id":1}] [])",
        R"([{"id":1},])",
        R"([{"id":1}]x)",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(ReadPlainStageRows(text).has_value()) << text;
    }
}

TEST(PlainStageRows, NestingTooDeepIsRefusedAsTheTreeRefusesIt)
{
    // The brackets sit under a member that is not a stage field, so skipped values have to count
    // towards the depth as well. With the outer array and object this makes 102 levels.
    const std::string deep = R"([{"x":)" + std::string(100, '[') + std::string(100, ']') + "}]";
    std::string treeError;
    try {
        (void)ParseRecordJson(deep);
    } catch (const std::runtime_error& error) {
        treeError = error.what();
    }
    // An empty text would mean that the tree accepted the nesting.
    ASSERT_FALSE(treeError.empty());
    try {
        (void)ReadPlainStageRows(deep);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), treeError);
    }
}

} // namespace
