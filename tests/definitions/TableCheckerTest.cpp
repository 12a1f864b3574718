/*
 * Runs the table check on whole folders and judges it by its exit code and printed lines. Good
 * folders must give code 0 and a single summary line; broken ones must give code 1 and name their
 * problems. Check captures the output for the tests, which feed it packaged tables, prepared
 * fixtures, and oversized or deeply nested tables written into a copy of the good fixture. The
 * last test also compares peak memory, measured in child processes.
 */
#include "definitions/TableChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/AtomicFile.h"

#include "engine/storage/TempFolder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

using Corvane::Definitions::RunTableCheck;
using testing::HasSubstr;

// Built from the source directory fixed at compile time, so the tests do not depend on the folder
// they are started from.
const std::filesystem::path Fixtures = std::filesystem::path(ZAREZORA_SOURCE_DIR) / "tests/definitions/fixtures";

struct CheckRun {
    int exitCode;
    std::vector<std::string> lines;
};

// Passing no folder leaves the choice of tables to RunTableCheck. The captured text is cut at
// newlines, and the one that ends the last line adds no empty entry.
CheckRun Check(const std::optional<std::filesystem::path>& dir)
{
    std::ostringstream out;
    const int code = RunTableCheck(dir, out);
    CheckRun run{code, {}};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    return run;
}

TEST(TableChecker, PackagedTablesAreGoodAndSummariseOnOneLine)
{
    // The packaged tables are reached in three ways: with no folder given, through assets, and
    // through the Resources folder inside it. All must give the same counts, which have to be
    // updated here when rows are added to the tables.
    for (const auto& dir : {std::optional<std::filesystem::path>{},
             std::optional<std::filesystem::path>{std::filesystem::path(ZAREZORA_SOURCE_DIR) / "assets"},
             std::optional<std::filesystem::path>{std::filesystem::path(ZAREZORA_SOURCE_DIR) / "assets/Resources"}}) {
        const CheckRun run = Check(dir);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.lines.size(), 1U) << run.lines.front();
        EXPECT_THAT(run.lines[0], testing::StartsWith("Tables OK: 1 game row, 31 stages, 5 skins in "));
    }
}

TEST(TableChecker, GoodFixturePasses)
{
    const CheckRun run = Check(Fixtures / "good");
    EXPECT_EQ(run.exitCode, 0);
    // ElementsAre with one matcher also demands that there is exactly one line.
    EXPECT_THAT(run.lines, testing::ElementsAre(HasSubstr("Tables OK: 1 game row, 2 stages, 2 skins")));
}

// A fixture folder and a piece of each line it must produce, in the order in which the lines are
// printed.
struct BrokenFixture {
    const char* folder;
    std::vector<std::string> problems;
};

// Every problem of a fixture is reported, each naming its table, row and member, then a count.
class TableCheckerBroken : public testing::TestWithParam<BrokenFixture> {};

TEST_P(TableCheckerBroken, ReportsEveryProblemAndFails)
{
    const BrokenFixture& fixture = GetParam();
    const CheckRun run = Check(Fixtures / fixture.folder);
    EXPECT_EQ(run.exitCode, 1);
    // One line for each problem plus the closing count. The assertion stops the test on a
    // mismatch, so the indexing below stays within the lines.
    ASSERT_EQ(run.lines.size(), fixture.problems.size() + 1) << testing::PrintToString(run.lines);
    for (std::size_t i = 0; i < fixture.problems.size(); ++i) {
        EXPECT_THAT(run.lines[i], HasSubstr(fixture.problems[i]));
    }
    // The text stops before any plural ending, so it matches both "1 problem" and "2 problems".
    EXPECT_THAT(run.lines.back(), HasSubstr(std::to_string(fixture.problems.size()) + " problem"));
}

// Folder names double as test names through the function at the end, so they must be unique and
// made of letters, digits and underscores. Some faults cause a second line: eleven rows are two
// groups of five plus one, so row 10 is also reported as an incomplete stage. The codes "X" and
// "c" are both unknown, which shows that case matters.
INSTANTIATE_TEST_SUITE_P(Fixtures, TableCheckerBroken,
    testing::Values(BrokenFixture{"unknown_code",
                        {"stage row 0 field columnJoin: column 2: unknown grid object type: X",
                            "stage row 1 field columnJoin: column 2: unknown grid object type: c"}},
        BrokenFixture{"no_finish", {"stage row 0 field columnJoin: stage 1 has no finish line \"F\""}},
        BrokenFixture{"not_multiple_of_five",
            {"stage: the table has 11 rows, not a multiple of five",
                "stage row 10: stage 3 has only 1 of its five rows"}},
        BrokenFixture{"duplicate_skin", {"skin row 2 field code: duplicate skin code \"california\" (first at row 1)"}},
        BrokenFixture{"default_skin_missing",
            {"game row 0 field defaultSkinCode: the default skin \"tuna\" is not in the skin table"}},
        BrokenFixture{"level_gap",
            {"stage field minLevel: levels 3 to 4 are served by no stage",
                "stage field maxLevel: levels from 10 up are served by no stage"}},
        BrokenFixture{"blank_group_with_cells",
            {"stage row 11 field columnJoin: the group starting at row 10 has id 0"}},
        BrokenFixture{"wrong_types",
            {"game row 0 field hitPoints: expected a 32-bit integer, found string",
                "stage row 0 field minLevel: expected a 32-bit integer",
                "skin row 1 field coins: expected a 32-bit integer",
                // The stage that does not read serves no level.
                "stage field minLevel: levels 0 to 2 are served by no stage"}},
        BrokenFixture{"missing_table", {"skin: the table is missing"}},
        BrokenFixture{"not_json", {"stage: not JSON", "stage: no stage serves any level"}},
        BrokenFixture{"empty_game", {"game: the table has no rows"}}),
    [](const testing::TestParamInfo<BrokenFixture>& param) { return std::string(param.param.folder); });

// Tables an attacker wrote: each is reported as a problem of its table, in a line of reasonable length,
// and the check neither crashes nor runs out of memory.
TEST(TableChecker, HostileTablesAreReportedInShortLines)
{
    struct Case {
        const char* name;
        const char* table;
        std::string text;
        const char* problem;
    };
    // The brackets balance, so the text is well-formed JSON and its depth is the only thing wrong
    // with it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each text breaks one limit. The 17 MiB skin table is an empty array padded with spaces,
    // valid apart from its size. The two megabyte values are matched only by their first
    // characters, because the report has to shorten them.
    const Case cases[] = {
        {"a member nested far too deep", "stage", R"([{"id":1,"columnJoin":)" + deep + "}]",
            "stage: the JSON nests arrays and objects deeper than 64 levels"},
        {"a whole table nested far too deep", "game", deep,
            "game: the JSON nests arrays and objects deeper than 64 levels"},
        {"a table far too large", "skin", "[" + std::string(std::size_t{17} * 1024 * 1024, ' ') + "]",
            "skin: the table file cannot be read"},
        {"a cell of a megabyte", "stage",
            R"([{"id":1,"columnJoin":")" + std::string(std::size_t{1024} * 1024, 'X')
                + R"(;F"},{"columnJoin":""},)"
                  R"({"columnJoin":""},{"columnJoin":""},{"columnJoin":""}])",
            "stage row 0 field columnJoin: column 0: unknown grid object type: XXXX"},
        {"a wrong value of a megabyte", "game",
            R"([{"hitPoints":")" + std::string(std::size_t{1024} * 1024, '3') + R"("}])",
            "game row 0 field hitPoints: expected a 32-bit integer, found string \"3333"},
    };
    for (const Case& c : cases) {
        TestSupport::TempFolder folder;
        // Starting from three good tables and replacing one means that the first problem reported
        // must come from the replaced table.
        for (const char* table : {"game", "stage", "skin"}) {
            std::filesystem::copy_file(Fixtures / "good" / (std::string(table) + ".json"),
                folder / (std::string(table) + ".json"));
        }
        Engine::Storage::WriteTextAtomically(folder / (std::string(c.table) + ".json"), c.text);
        const CheckRun run = Check(folder.Path());
        EXPECT_EQ(run.exitCode, 1) << c.name;
        ASSERT_FALSE(run.lines.empty()) << c.name;
        // Only the first line is matched, since one bad table may lead to further problems; the
        // length limit below applies to every line.
        EXPECT_THAT(run.lines[0], HasSubstr(c.problem)) << c.name;
        for (const std::string& line : run.lines) {
            EXPECT_LT(line.size(), 600U) << c.name;
        }
    }
}

// The peak memory of a check of dir, in kilobytes, run in a child so that it is measured alone.
long PeakKilobytesOfCheck(const std::filesystem::path& dir)
{
    const pid_t child = ::fork();
    // The child drops the result, as only its memory use matters. It leaves through _exit, which
    // skips exit handlers and the flushing of output buffers inherited from the test process.
    if (child == 0) {
        (void)Check(dir);
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so earlier children do not affect the figure. A
    // child ended by a signal fails WIFEXITED and is recorded as a failure; the 0 returned then is
    // no measurement.
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the check did not end by itself";
        return 0;
    }
    // Linux gives this value in kilobytes.
    return usage.ru_maxrss;
}

// A table of a quarter gigabyte is refused by its size, unread: the check of a folder takes no more memory
// than that of a good one.
TEST(TableChecker, AHugeTableIsRefusedUnread)
{
    TestSupport::TempFolder folder;
    for (const char* table : {"game", "stage", "skin"}) {
        std::filesystem::copy_file(Fixtures / "good" / (std::string(table) + ".json"),
            folder / (std::string(table) + ".json"));
    }
    // Measured before the table grows. A forked child starts out with the memory of the test
    // process, and subtracting this baseline takes that share out of the comparison.
    const long good = PeakKilobytesOfCheck(folder.Path());
    // 256 shifted left by 20 is 268435456 bytes. Growing the file fills it with zero bytes,
    // without the test having to build such a text in memory.
    std::filesystem::resize_file(folder / "game.json", std::uintmax_t{256} << 20);

    const CheckRun run = Check(folder.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.lines, testing::Contains(HasSubstr("game: the table file cannot be read")));
    // The limit is 64 MiB in kilobytes, a quarter of the file's size, so loading the whole table
    // would exceed it.
    EXPECT_LT(PeakKilobytesOfCheck(folder.Path()) - good, 64 * 1024);
}

} // namespace
