/*
 * Runs the same expectations for saving, ranking and lookup against both back ends, so that they
 * cannot drift apart. The fixture sets up a new, empty board for each case, and a test opens a
 * store on it, saves posts and reads them back through Find, Top or Standing. Most tests compare
 * short texts made by Order. Several apply their steps to one store in sequence, so a step's
 * expectation depends on all the steps before it.
 */
#include "BoardFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

namespace {

using Portal::BoardEntry;
using Portal::LeaderboardPost;
using PortalTest::Backend;
using PortalTest::BoardFixture;

// Takes the device first, unlike the record, which begins with the name; both are strings, so the
// compiler would not notice a swap.
LeaderboardPost Post(std::string device, std::string name, std::int32_t score, std::int32_t views = 0,
    double revenue = 0)
{
    return LeaderboardPost{std::move(name), std::move(device), score, views, revenue};
}

// "device:score" for each line, in board order, so a wrong order reads at a glance.
std::vector<std::string> Order(const std::vector<BoardEntry>& entries)
{
    std::vector<std::string> order;
    for (const BoardEntry& entry : entries) {
        order.push_back(entry.DeviceId + ":" + std::to_string(entry.HighScore));
    }
    return order;
}

using LeaderboardStore = BoardFixture;

TEST_P(LeaderboardStore, KeepsTheHighestScoreAndTheLatestNameAndCounters)
{
    const auto store = Open();
    struct Step {
        const char* name = "";
        LeaderboardPost post;
        std::int32_t best = 0;
        const char* keptName = "";
    };
    const Step steps[] = {
        {"first post", Post("dev", "Nori", 500, 1, 0.99), 500, "Nori"},
        {"a lower score keeps the best", Post("dev", "Nori", 200, 2, 1.98), 500, "Nori"},
        {"a new name is taken", Post("dev", "Nori the Second", 300, 3, 2.97), 500, "Nori the Second"},
        {"a higher score replaces the best", Post("dev", "Nori the Second", 800, 3, 2.97), 800, "Nori the Second"},
        {"counters may go down", Post("dev", "N", 0, 0, 0.0), 800, "N"},
    };
    // All steps post for the same device. Save answers with the best score so far, not the posted
    // one: the last step posts 0 and gets 800 back, while its name and its zero counters replace
    // the earlier ones.
    for (const Step& step : steps) {
        EXPECT_EQ(store->Save(step.post), step.best) << step.name;
        const auto record = store->Find("dev");
        ASSERT_TRUE(record) << step.name;
        EXPECT_EQ(record->HighScore, step.best) << step.name;
        EXPECT_EQ(record->Username, step.keptName) << step.name;
        EXPECT_EQ(record->VideoViewCount, step.post.VideoViewCount) << step.name;
        EXPECT_DOUBLE_EQ(record->Revenue, step.post.Revenue) << step.name;
    }
    // Five posts from one device still make one player.
    EXPECT_EQ(store->PlayerCount(), 1);
    EXPECT_FALSE(store->Find("someone-else"));
}

TEST_P(LeaderboardStore, KeepsNamesThatLookLikeSqlOrMarkupAsTheyAre)
{
    const auto store = Open();
    const std::vector<std::string> names{"Robert'); DROP TABLE players;--", "\"quoted\" \\ back\\slash", "<b>x</b>",
        "$1 ?1 %s", "\xE2\x80\xAE\xD8\xB2\xD8\xA7\xD8\xB1\xD8\xA7"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The scores fall from 100 by one per name, so the board's order is the order of the list
        // and the names can be compared by index.
        store->Save(Post("d" + std::to_string(i), names[i], static_cast<std::int32_t>(100 - i)));
    }
    const auto top = store->Top(10);
    ASSERT_EQ(top.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(top[i].Username, names[i]);
    }
}

TEST_P(LeaderboardStore, RanksByScoreAndEqualScoresByWhoReachedThemFirst)
{
    const auto store = Open();
    struct Step {
        const char* name;
        LeaderboardPost post;
        std::vector<std::string> order;
    };
    // Each order is the whole board after that step. A tie is settled by when the current best was
    // reached, so a repeated or lower post must not renew that moment. When a rises to 200 it
    // ranks behind c, which had 200 earlier, although a was the first on the board.
    const Step steps[] = {
        {"a", Post("a", "A", 100), {"a:100"}},
        {"b ties with a and ranks after it", Post("b", "B", 100), {"a:100", "b:100"}},
        {"c leads", Post("c", "C", 200), {"c:200", "a:100", "b:100"}},
        {"a posts the same score again and keeps its place", Post("a", "A", 100), {"c:200", "a:100", "b:100"}},
        {"b posts a lower score and keeps its place", Post("b", "B", 50), {"c:200", "a:100", "b:100"}},
        {"d ties last", Post("d", "D", 100), {"c:200", "a:100", "b:100", "d:100"}},
        {"b rises above a", Post("b", "B", 150), {"c:200", "b:150", "a:100", "d:100"}},
        {"a reaches c's score after c did", Post("a", "A", 200), {"c:200", "a:200", "b:150", "d:100"}},
    };
    for (const Step& step : steps) {
        store->Save(step.post);
        const auto top = store->Top(100);
        EXPECT_EQ(Order(top), step.order) << step.name;
        for (std::size_t i = 0; i < top.size(); ++i) {
            // Ranks count on through ties: a and b, both with 100, are 1 and 2 rather than sharing
            // a place.
            EXPECT_EQ(top[i].Rank, static_cast<std::int64_t>(i) + 1) << step.name;
        }
    }
    // A limit cuts the board from the top, and a limit of zero gives an empty list rather than the
    // whole board.
    EXPECT_EQ(Order(store->Top(2)), (std::vector<std::string>{"c:200", "a:200"}));
    EXPECT_TRUE(store->Top(0).empty());
}

TEST_P(LeaderboardStore, StandingShowsTheRankAndTheNeighboursOnEachSide)
{
    const auto store = Open();
    // p0 leads with 1000, p9 is last with 100; p4 and p5 tie, p4 reached it first.
    for (int i = 0; i < 10; ++i) {
        // The formula gives 1000, 900, 800 and so on. Only p5 is lifted from 500 to 600, which
        // makes it equal to p4, so nobody has 500.
        const int score = i == 5 ? 600 : 1000 - 100 * i;
        store->Save(Post("p" + std::to_string(i), "P" + std::to_string(i), score));
    }
    struct Case {
        const char* device;
        std::int64_t rank;
        std::vector<std::string> above;
        std::vector<std::string> below;
    };
    // Up to three neighbours are asked for on each side. Near an end the list is shorter and is
    // not filled up from the other side: p1 has one player above it and still three below.
    const Case cases[] = {
        {"p0", 1, {}, {"p1:900", "p2:800", "p3:700"}},
        {"p1", 2, {"p0:1000"}, {"p2:800", "p3:700", "p4:600"}},
        {"p5", 6, {"p2:800", "p3:700", "p4:600"}, {"p6:400", "p7:300", "p8:200"}},
        {"p4", 5, {"p1:900", "p2:800", "p3:700"}, {"p5:600", "p6:400", "p7:300"}},
        {"p9", 10, {"p6:400", "p7:300", "p8:200"}, {}},
    };
    for (const Case& c : cases) {
        const auto standing = store->Standing(c.device, 3);
        ASSERT_TRUE(standing) << c.device;
        EXPECT_EQ(standing->Player.DeviceId, c.device);
        EXPECT_EQ(standing->Player.Rank, c.rank) << c.device;
        EXPECT_EQ(Order(standing->Above), c.above) << c.device;
        EXPECT_EQ(Order(standing->Below), c.below) << c.device;
        for (std::size_t i = 0; i < standing->Above.size(); ++i) {
            // The players above are listed in board order, the nearest one last. For p5 at rank 6
            // with three above, index 0 has rank 3 and index 2 has rank 5.
            EXPECT_EQ(standing->Above[i].Rank, c.rank - static_cast<std::int64_t>(standing->Above.size() - i))
                << c.device;
        }
        for (std::size_t i = 0; i < standing->Below.size(); ++i) {
            EXPECT_EQ(standing->Below[i].Rank, c.rank + 1 + static_cast<std::int64_t>(i)) << c.device;
        }
    }
    EXPECT_FALSE(store->Standing("nobody", 3));
}

TEST_P(LeaderboardStore, KeepsTheBoardAcrossReopening)
{
    {
        // The block destroys the first store before the second one opens, so the rows must come
        // from the database and not from memory.
        const auto store = Open();
        store->Save(Post("a", "A", 10));
        store->Save(Post("b", "B", 10));
    }
    const auto reopened = Open();
    EXPECT_EQ(Order(reopened->Top(10)), (std::vector<std::string>{"a:10", "b:10"}));
    // The order of reaching continues after the kept one rather than starting again.
    reopened->Save(Post("c", "C", 10));
    // If the order started again at its first value, c could tie with a or come before b.
    EXPECT_EQ(Order(reopened->Top(10)), (std::vector<std::string>{"a:10", "b:10", "c:10"}));
}

TEST_P(LeaderboardStore, PostsFromManyThreadsAtOnceAreAllKept)
{
    const auto store = Open(4);
    constexpr int Threads = 8;
    constexpr int PostsPerThread = 40;
    constexpr int Devices = 25;
    std::vector<std::thread> threads;
    std::atomic<int> wrongAnswers = 0;
    std::vector<std::map<std::string, std::int32_t>> bestPerThread(Threads);
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PostsPerThread; ++i) {
                // Each thread walks through 40 consecutive numbers modulo 25, so it touches every
                // device, and the threads collide on them with different scores. Thread 0 at i = 7
                // and thread 1 at i = 0 both post for dev7, with 119 and 131.
                const std::string device = "dev" + std::to_string((t * 7 + i) % Devices);
                const std::int32_t score = (t * 131 + i * 17) % 500;
                // Posts that arrive together may be committed together; each still hears its own result.
                if (store->Save(Post(device, "N", score)) < score) {
                    ++wrongAnswers;
                }
                // Each thread writes only to its own map, and the vector has its full size before
                // the threads start, so no lock is needed. The maps may be read once all threads
                // are joined.
                auto& best = bestPerThread[static_cast<std::size_t>(t)][device];
                best = std::max(best, score);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The highest score per device over all threads is what the store must hold, whatever order
    // the posts arrived in. A missing entry starts at 0, which is harmless because no score is
    // negative.
    std::map<std::string, std::int32_t> best;
    for (const auto& perThread : bestPerThread) {
        for (const auto& [device, score] : perThread) {
            best[device] = std::max(best[device], score);
        }
    }
    EXPECT_EQ(wrongAnswers, 0) << "a post was answered with a best score below its own";
    EXPECT_EQ(store->PlayerCount(), static_cast<std::int64_t>(best.size()));
    std::set<std::int64_t> ranks;
    for (const auto& [device, score] : best) {
        // Zero neighbours are enough here, as only the player's own line is checked.
        const auto standing = store->Standing(device, 0);
        ASSERT_TRUE(standing) << device;
        EXPECT_EQ(standing->Player.HighScore, score) << device;
        ranks.insert(standing->Player.Rank);
    }
    EXPECT_EQ(ranks.size(), best.size()) << "every player has a place of their own";
    // With as many different ranks as players and the highest equal to their number, ranks counted
    // from 1 have no gap and no repeat.
    EXPECT_EQ(*ranks.rbegin(), static_cast<std::int64_t>(best.size()));
}

// Each test above runs once per back end, with the back end's name in the test name. The
// PostgreSQL runs are skipped when the fixture reports a reason why no cluster is available.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardStore, ::testing::Values(Backend::Sqlite, Backend::Postgres),
    PortalTest::BackendName);

} // namespace
