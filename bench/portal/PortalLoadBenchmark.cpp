// The portal under load. Each case runs once over the whole load and reports:
//   posts_per_s  posts answered 200 per second of wall time
//   p99_ms       the 99th percentile of the time from sending a post to its answer
// BM_BareInserts is the floor: the same upserts into the same kind of database from one loop, with
// no HTTP in between. BM_PortalKillRestart kills the portal (SIGKILL) twice during the load and
// starts it again on the same port; the clients send again what was not answered, and afterwards
// every post that was answered 200 must be on the board ("missing" counts those that are not).
// ZAREZORA_BENCH_PORTAL_POSTS changes the number of posts (100000).
#include "portal/PortalProcess.h"
#include "portal/PostgresCluster.h"
#include "portal/TestDatabase.h"

#include "portal/PostgresStore.h"
#include "portal/StoreFactory.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using PortalTest::PortalEnvironment;
using PortalTest::PortalProcess;
using PortalTest::TemporaryFolder;

// Also given to the portal as --threads, so there is one thread there for each client here.
constexpr int Clients = 32;
// At 100000 posts each device is sent five. SendLoad keeps one slot per device, and the check
// after the kills looks up each of them.
constexpr int Devices = 20'000;
constexpr const char* Token = "BenchmarkTokenHq7Wc2Zr9Lm4";

int PostCount()
{
    // Text that is unset, not a number, zero or negative falls back to 100000, since atoi gives 0
    // where it finds no number.
    const char* text = std::getenv("ZAREZORA_BENCH_PORTAL_POSTS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 100'000;
}

// Post i of the load: devices come round again and again, with scores that go up and down.
Portal::LeaderboardPost PostNumber(int i)
{
    // The post depends on i alone, so one sent again carries the same values. Posts 0, 20000,
    // 40000 and 60000 all belong to device 0 and score 0, 380000, 760000 and 140000. The product
    // is taken in 64 bits because it passes the 32-bit range from i = 271182 on.
    const int device = i % Devices;
    return Portal::LeaderboardPost{"Player" + std::to_string(device), "bench-device-" + std::to_string(device),
        static_cast<std::int32_t>((static_cast<std::int64_t>(i) * 7919) % 1'000'000), i % 7, (i % 5) * 0.99};
}

std::string BodyOf(const Portal::LeaderboardPost& post)
{
    return nlohmann::ordered_json{{"username", post.Username}, {"device_id", post.DeviceId},
        {"high_score", post.HighScore}, {"video_view_count", post.VideoViewCount}, {"revenue", post.Revenue}}
        .dump();
}

// Reorders the caller's vector: nth_element puts in place only the value asked for. With 100000
// values that is index 99000, and a single value gives index 0, so the index stays inside any
// vector that is not empty.
double Percentile99(std::vector<double>& milliseconds)
{
    if (milliseconds.empty()) {
        return 0.0;
    }
    const auto at = milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() * 99 / 100);
    std::nth_element(milliseconds.begin(), at, milliseconds.end());
    return *at;
}

// One durable cluster for every PostgreSQL case, like a production one: fsync and synchronous
// commits on.
const PortalTest::PostgresCluster* Cluster(benchmark::State& state)
{
    static std::unique_ptr<PortalTest::PostgresCluster> cluster;
    static std::string failure;
    static std::once_flag once;
    // The exception is caught inside the lambda, because call_once would run it again for the next
    // case if it escaped. This way a failed start is tried once, and its text is kept to skip
    // every PostgreSQL case with the same reason.
    std::call_once(once, [] {
        try {
            cluster = std::make_unique<PortalTest::PostgresCluster>(std::filesystem::temp_directory_path()
                    / ("zarezora-portal-bench-cluster-" + std::to_string(::getpid())),
                true);
        } catch (const std::exception& error) {
            failure = error.what();
        }
    });
    if (!cluster) {
        state.SkipWithError(failure.c_str());
    }
    return cluster.get();
}

// A fresh board of the case's kind: an SQLite file in the folder, or a new database on the cluster.
struct Board {
    Portal::StoreAddress Address;
    // Null for SQLite. For PostgreSQL the address is this database's URL, so the cases declare the
    // board before the store or portal that uses it, and it is destroyed after them.
    std::unique_ptr<PortalTest::TestDatabase> Database;
};

enum class Backend { Sqlite, Postgres };

// On false the state already carries the error from Cluster, so the caller only has to return.
bool MakeBoard(benchmark::State& state, Backend backend, const TemporaryFolder& folder, Board& board)
{
    if (backend == Backend::Sqlite) {
        board.Address = {Portal::StoreKind::Sqlite, (folder.Path() / "board.sqlite3").string()};
        return true;
    }
    const auto* cluster = Cluster(state);
    if (cluster == nullptr) {
        return false;
    }
    board.Database = std::make_unique<PortalTest::TestDatabase>(cluster->Url());
    board.Address = {Portal::StoreKind::Postgres, board.Database->Url()};
    return true;
}

// Port 0 lets the system pick a free port, which the caller reads back with Port(); a restart
// passes the earlier port so that the clients still find the portal. The token has to be the one
// SendLoad puts in its header.
std::unique_ptr<PortalProcess> StartPortal(const TemporaryFolder& folder, const Board& board, int port)
{
    return std::make_unique<PortalProcess>(std::vector<std::string>{"--port", std::to_string(port), "--threads",
                                               std::to_string(Clients), "--data-dir", folder.Path().string()},
        PortalEnvironment(folder.Path(),
            {std::string("ZAREZORA_PORTAL_TOKEN=") + Token,
                "ZAREZORA_PORTAL_DATABASE="
                    + (board.Address.Kind == Portal::StoreKind::Postgres ? board.Address.Location
                                                                         : "sqlite:" + board.Address.Location)}));
}

void BM_BareInserts(benchmark::State& state, Backend backend)
{
    TemporaryFolder folder("bench-bare");
    Board board;
    if (!MakeBoard(state, backend, folder, board)) {
        return;
    }
    const auto store = Portal::OpenStore(board.Address, 1);
    const int posts = PostCount();
    std::vector<double> latencies;
    latencies.reserve(static_cast<std::size_t>(posts));
    for (auto _ : state) {
        for (int i = 0; i < posts; ++i) {
            const auto post = PostNumber(i);
            // The clock starts once the post is built, so the latency covers Save alone, while
            // posts_per_s includes the building too.
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(store->Save(post));
            latencies.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["posts_per_s"] = benchmark::Counter(posts, benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = Percentile99(latencies);
}

// Sends every post of the load from the clients, each post again until it is answered 200.
struct LoadResult {
    // One entry for each post, timing only the attempt that was answered 200.
    std::vector<double> Latencies;
    // The best score answered 200 for each device.
    std::vector<std::int32_t> Answered;
    // Atomic because the killer thread reads it, to time its kills, while the clients add to it.
    std::atomic<int> Done = 0;
    // Counts failed attempts, not posts: a post that fails three times adds three.
    std::atomic<int> Retries = 0;
};

void SendLoad(int port, int posts, LoadResult& result)
{
    // -1 marks a device with no answer yet; 0 would not do, since post 0 really scores 0.
    result.Answered.assign(Devices, -1);
    std::mutex merge;
    std::atomic<int> next = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c) {
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_connection_timeout(2);
            client.set_read_timeout(30);
            const httplib::Headers headers{{"Authorization", std::string("Bearer ") + Token}};
            std::vector<double> latencies;
            std::vector<std::pair<int, std::int32_t>> answered;
            // The shared counter hands each post to exactly one client, and a client stops when
            // its number reaches posts.
            for (int i = next++; i < posts; i = next++) {
                const auto post = PostNumber(i);
                const std::string body = BodyOf(post);
                // Only a 200 ends this loop, so a killed portal has to come back for the load to
                // finish. A post whose answer was lost in a kill may already be stored and is then
                // saved a second time.
                for (;;) {
                    // Restarted for every attempt, so the time the portal is down shows in retries
                    // and posts_per_s but not in p99_ms.
                    const auto start = std::chrono::steady_clock::now();
                    const auto answer = client.Post("/api/ternvale", headers, body, "application/json");
                    // The answer is empty when the connection failed or timed out, so it is tested
                    // before its status is read.
                    if (answer && answer->status == 200) {
                        latencies.push_back(
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                .count());
                        answered.emplace_back(i % Devices, post.HighScore);
                        break;
                    }
                    ++result.Retries;
                    // Keeps the clients from spinning on refused connections while the portal
                    // restarts.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                ++result.Done;
            }
            // Each client merges once, after its last post, which keeps the lock out of the timed
            // requests.
            const std::lock_guard lock(merge);
            result.Latencies.insert(result.Latencies.end(), latencies.begin(), latencies.end());
            for (const auto& [device, score] : answered) {
                // Answers for one device arrive through different clients in any order, so the
                // highest is kept rather than the last.
                result.Answered[static_cast<std::size_t>(device)] = std::max(
                    result.Answered[static_cast<std::size_t>(device)], score);
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
}

void BM_PortalPosts(benchmark::State& state, Backend backend)
{
    TemporaryFolder folder("bench-portal");
    Board board;
    if (!MakeBoard(state, backend, folder, board)) {
        return;
    }
    const auto portal = StartPortal(folder, board, 0);
    const int posts = PostCount();
    LoadResult result;
    for (auto _ : state) {
        SendLoad(portal->Port(), posts, result);
    }
    state.counters["posts_per_s"] = benchmark::Counter(posts, benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = Percentile99(result.Latencies);
    state.counters["retries"] = result.Retries.load();
}

void BM_PortalKillRestart(benchmark::State& state, Backend backend)
{
    TemporaryFolder folder("bench-kill");
    Board board;
    if (!MakeBoard(state, backend, folder, board)) {
        return;
    }
    auto portal = StartPortal(folder, board, 0);
    // Copied before the killer thread starts, as that thread replaces the portal object while
    // SendLoad runs.
    const int port = portal->Port();
    const int posts = PostCount();
    LoadResult result;
    double downMilliseconds = 0;
    for (auto _ : state) {
        std::thread killer([&] {
            for (const int share : {1, 2}) {
                // For 100000 posts the kills come once 33333 and 66666 are done. Both marks lie
                // below the total, so this wait ends whenever the load does.
                while (result.Done < posts * share / 3) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                const auto down = std::chrono::steady_clock::now();
                // SIGKILL cannot be caught, so the portal gets no chance to flush or close
                // anything: whatever it answered 200 must already be stored.
                portal->Signal(SIGKILL);
                portal = StartPortal(folder, board, port);
                downMilliseconds +=
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - down).count();
            }
        });
        SendLoad(port, posts, result);
        // Joined before portal and downMilliseconds are used again, since neither is guarded and
        // the last restart may outlast the load.
        killer.join();
    }
    portal->Signal(SIGTERM);

    // The board is read through a store of its own, not over HTTP, so the check sees what was
    // stored.
    const auto store = Portal::OpenStore(board.Address, 1);
    int missing = 0;
    for (int device = 0; device < Devices; ++device) {
        const std::int32_t answered = result.Answered[static_cast<std::size_t>(device)];
        // With fewer posts than devices, some were never sent one: 100 posts leave devices 100 and
        // up at -1.
        if (answered < 0) {
            continue;
        }
        const auto kept = store->Find("bench-device-" + std::to_string(device));
        // Compares with the device's best answered score, so a device counts once however many of
        // its posts are gone.
        if (!kept || kept->HighScore < answered) {
            ++missing;
        }
    }
    state.counters["posts_per_s"] = benchmark::Counter(posts, benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = Percentile99(result.Latencies);
    state.counters["retries"] = result.Retries.load();
    state.counters["down_ms"] = downMilliseconds;
    state.counters["missing"] = missing;
    if (missing > 0) {
        state.SkipWithError("posts that were answered 200 are missing from the board");
    }
}

void Once(benchmark::internal::Benchmark* benchmark)
{
    // One iteration is the whole load, and the counters assume just one. Real time is needed
    // because the portal cases work in other threads and processes while the benchmark's own
    // thread mostly waits.
    benchmark->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_BareInserts, sqlite, Backend::Sqlite)->Apply(Once);
BENCHMARK_CAPTURE(BM_BareInserts, postgresql, Backend::Postgres)->Apply(Once);
BENCHMARK_CAPTURE(BM_PortalPosts, sqlite, Backend::Sqlite)->Apply(Once);
BENCHMARK_CAPTURE(BM_PortalPosts, postgresql, Backend::Postgres)->Apply(Once);
BENCHMARK_CAPTURE(BM_PortalKillRestart, sqlite, Backend::Sqlite)->Apply(Once);
BENCHMARK_CAPTURE(BM_PortalKillRestart, postgresql, Backend::Postgres)->Apply(Once);

} // namespace
