/*
 * Keeps the leaderboard in one PostgreSQL table with a row per device, ordered by score and,
 * between equal scores, by who reached it first. The constructor reads the address, sets up the
 * pool and creates the table; the board operations then go through WithConnection, which lends a
 * connection, retries once after a lost one and turns driver errors into StorageError. Statements
 * are prepared by name when a connection opens, so the names used in the methods must match those
 * in Connection. Ranks are not stored but worked out on reading.
 */
#include "portal/PostgresStore.h"

#include <libpq-fe.h>
#include <pqxx/pqxx>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

namespace Portal {

namespace {

constexpr int ConnectTimeoutSeconds = 10;
// Any number of our own, so that processes starting at once set up the tables one after the other.
constexpr long SchemaLock = 0x5A5A'0001;

// These statements run at each start and leave existing objects alone, so a column added here
// would not reach a table that already exists. The index has the same order as the board queries.
constexpr const char* Schema = R"(
CREATE SEQUENCE IF NOT EXISTS players_reached;
CREATE TABLE IF NOT EXISTS players (
    device_id text PRIMARY KEY,
    username text NOT NULL,
    high_score integer NOT NULL,
    reached bigint NOT NULL,
    video_view_count integer NOT NULL,
    revenue double precision NOT NULL
);
CREATE INDEX IF NOT EXISTS players_board ON players (high_score DESC, reached ASC);
)";

// "reached" only moves when the score rises, so posting the same score again keeps the place.
constexpr const char* UpsertSql = R"(
INSERT INTO players AS p (device_id, username, high_score, reached, video_view_count, revenue)
VALUES ($1, $2, $3, nextval('players_reached'), $4, $5)
ON CONFLICT (device_id) DO UPDATE SET
    username = EXCLUDED.username,
    video_view_count = EXCLUDED.video_view_count,
    revenue = EXCLUDED.revenue,
    reached = CASE WHEN EXCLUDED.high_score > p.high_score THEN EXCLUDED.reached ELSE p.reached END,
    high_score = GREATEST(p.high_score, EXCLUDED.high_score)
RETURNING high_score
)";

constexpr const char* TopSql =
    "SELECT device_id, username, high_score FROM players ORDER BY high_score DESC, reached ASC LIMIT $1";
constexpr const char* FindSql =
    "SELECT device_id, username, high_score, video_view_count, revenue, reached FROM players WHERE device_id = $1";
// Counts the players ahead, so the rank is this count plus one. Sequence numbers do not repeat, so
// two players with equal scores still get different ranks.
constexpr const char* RankSql =
    "SELECT count(*) FROM players WHERE high_score > $1 OR (high_score = $1 AND reached < $2)";
// Sorted in reverse of the board, so that LIMIT keeps the players nearest to this one and not the
// leaders. Standing turns the rows round again.
constexpr const char* AboveSql = "SELECT device_id, username, high_score FROM players "
                                 "WHERE high_score > $1 OR (high_score = $1 AND reached < $2) "
                                 "ORDER BY high_score ASC, reached DESC LIMIT $3";
constexpr const char* BelowSql = "SELECT device_id, username, high_score FROM players "
                                 "WHERE high_score < $1 OR (high_score = $1 AND reached > $2) "
                                 "ORDER BY high_score DESC, reached ASC LIMIT $3";
constexpr const char* CountSql = "SELECT count(*) FROM players";

// Follows libpq's rule for quoted values: a quote or backslash inside gets a backslash before it,
// so it's becomes 'it\'s'. The outer quotes also keep spaces and empty values intact.
std::string Quoted(const std::string& value)
{
    std::string quoted = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "'";
}

// Relies on device_id, username and high_score being the first three columns, in that order, in
// each query whose rows come here.
BoardEntry EntryOf(const pqxx::row& row, std::int64_t rank)
{
    return BoardEntry{rank, row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::int32_t>()};
}

// The driver's messages can quote the statement, never a value of ours: values travel as parameters.
[[noreturn]] void Fail(const std::exception& error, std::string_view doing)
{
    std::string reason = error.what();
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
        reason.pop_back();
    }
    throw StorageError(fmt::format("PostgreSQL could not {}: {}", doing, reason));
}

} // namespace

class PostgresStore::Connection final {
public:
    // Prepared statements belong to one database session, so a replacement connection has to
    // prepare them all again.
    explicit Connection(const std::string& connectionString) : Database(connectionString)
    {
        Database.prepare("upsert", UpsertSql);
        Database.prepare("top", TopSql);
        Database.prepare("find", FindSql);
        Database.prepare("rank", RankSql);
        Database.prepare("above", AboveSql);
        Database.prepare("below", BelowSql);
        Database.prepare("count", CountSql);
    }

    pqxx::connection Database;
};

// Takes either form libpq knows, keyword=value pairs or a URI, and rebuilds it as quoted pairs
// with our defaults added. Description leaves the password out, so it can be shown in messages.
PostgresStore::Address PostgresStore::ReadAddress(const std::string& address)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
    if (options == nullptr) {
        std::string reason = error != nullptr ? error : "out of memory";
        PQfreemem(error);
        while (!reason.empty() && reason.back() == '\n') {
            reason.pop_back();
        }
        // libpq's message quotes no part of the address, which may hold a password.
        throw std::invalid_argument("the PostgreSQL address cannot be read: " + reason);
    }
    std::map<std::string, std::string> values;
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        // A null value means the address did not set this option. It is left out so that libpq
        // still applies its own default when connecting.
        if (option->val != nullptr) {
            values[option->keyword] = option->val;
        }
    }
    PQconninfoFree(options);
    // Without a time-out, a database host that has gone away holds a request for minutes.
    values.try_emplace("connect_timeout", std::to_string(ConnectTimeoutSeconds));
    // try_emplace adds the default just when the address has no value of its own.
    values.try_emplace("application_name", "zarezora-portal");

    Address result;
    for (const auto& [keyword, value] : values) {
        result.ConnectionString += (result.ConnectionString.empty() ? "" : " ") + keyword + "=" + Quoted(value);
    }
    const auto valueOf = [&](const char* keyword, const char* otherwise) {
        const auto found = values.find(keyword);
        return found != values.end() && !found->second.empty() ? found->second : std::string(otherwise);
    };
    result.Description = fmt::format("PostgreSQL database {} on {}:{} as {}", valueOf("dbname", "(default)"),
        valueOf("host", "(local socket)"), valueOf("port", "5432"), valueOf("user", "(default user)"));
    return result;
}

PostgresStore::PostgresStore(const std::string& address, std::size_t connections)
    : _address(ReadAddress(address))
    , _pool([this] { return std::make_unique<Connection>(_address.ConnectionString); }, connections)
{
    try {
        auto connection = _pool.Acquire();
        pqxx::work setup(connection->Database);
        // CREATE ... IF NOT EXISTS can still fail when two sessions run it at the same moment,
        // hence the lock. It belongs to the transaction and is released at commit or rollback.
        setup.exec_params("SELECT pg_advisory_xact_lock($1)", SchemaLock);
        setup.exec(Schema);
        setup.commit();
    } catch (const StorageError&) {
        throw;
    } catch (const std::exception& error) {
        Fail(error, fmt::format("set up the board in the {}", _address.Description));
    }
}

PostgresStore::~PostgresStore() = default;

// Runs work on a pooled connection. A connection the server dropped (a restart, a fail-over) is
// replaced and the work tried once more: every operation here is a single statement or a read, so
// doing it again cannot count a post twice.
template <typename Work>
auto PostgresStore::WithConnection(Work&& work)
{
    // The loop ends by a return or a throw. A first lost connection falls through to a second
    // round, and a second one fails. Work can therefore run twice and must build its result afresh
    // each time.
    for (int attempt = 0;; ++attempt) {
        try {
            auto connection = _pool.Acquire();
            try {
                return work(connection->Database);
            } catch (const pqxx::broken_connection&) {
                // Marks the broken connection before the guard leaves scope, so that the next
                // round does not get it back from the pool.
                connection.Discard();
                throw;
            }
        } catch (const pqxx::broken_connection& error) {
            if (attempt > 0) {
                Fail(error, "reach the database");
            }
        } catch (const StorageError&) {
            throw;
        } catch (const std::exception& error) {
            Fail(error, "use the board");
        }
    }
}

std::int32_t PostgresStore::Save(const LeaderboardPost& post)
{
    return WithConnection([&](pqxx::connection& database) {
        // A nontransaction commits each statement by itself, so no commit call is needed.
        pqxx::nontransaction statement(database);
        // With 500 stored, a post of 300 updates the name, views and revenue but keeps the score
        // and its place; a post of 600 takes over both the score and the new sequence number. The
        // sequence also advances for posts that do not raise the score, so its numbers have gaps
        // and just their order counts.
        const pqxx::result result = statement.exec_prepared("upsert", post.DeviceId, post.Username, post.HighScore,
            post.VideoViewCount, post.Revenue);
        if (result.empty()) {
            throw StorageError("PostgreSQL kept a record but gave back no score");
        }
        return result[0][0].as<std::int32_t>();
    });
}

std::vector<BoardEntry> PostgresStore::Top(int limit)
{
    return WithConnection([&](pqxx::connection& database) {
        pqxx::nontransaction query(database);
        // PostgreSQL refuses a negative LIMIT, so such a limit becomes 0 and gives an empty list.
        const pqxx::result rows = query.exec_prepared("top", static_cast<long>(std::max(limit, 0)));
        std::vector<BoardEntry> entries;
        entries.reserve(rows.size());
        for (const pqxx::row& row : rows) {
            entries.push_back(EntryOf(row, static_cast<std::int64_t>(entries.size()) + 1));
        }
        return entries;
    });
}

std::optional<PlayerStanding> PostgresStore::Standing(std::string_view deviceId, int neighbours)
{
    return WithConnection([&](pqxx::connection& database) -> std::optional<PlayerStanding> {
        // One snapshot: the rank and both neighbour lists come from the same moment of the board.
        pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> read(database);
        const pqxx::result found = read.exec_prepared("find", std::string(deviceId));
        if (found.empty()) {
            return std::nullopt;
        }
        PlayerStanding standing;
        standing.Player = EntryOf(found[0], 0);
        const auto score = found[0][2].as<std::int32_t>();
        const auto reached = found[0][5].as<std::int64_t>();
        // With four players ahead, the count is 4 and the rank 5. This replaces the 0 given to
        // EntryOf above.
        standing.Player.Rank = read.exec_prepared("rank", score, reached)[0][0].as<std::int64_t>() + 1;
        const auto count = static_cast<long>(std::max(neighbours, 0));
        const pqxx::result above = read.exec_prepared("above", score, reached, count);
        for (const pqxx::row& row : above) {
            // Rows come nearest first. For rank 5 they get 4, 3 and 2, and inserting each at the
            // front leaves the list in board order: 2, 3, 4. The rows below are already in order
            // and get 6, 7, 8.
            standing.Above.insert(standing.Above.begin(),
                EntryOf(row, standing.Player.Rank - 1 - static_cast<std::int64_t>(standing.Above.size())));
        }
        const pqxx::result below = read.exec_prepared("below", score, reached, count);
        for (const pqxx::row& row : below) {
            standing.Below.push_back(
                EntryOf(row, standing.Player.Rank + 1 + static_cast<std::int64_t>(standing.Below.size())));
        }
        read.commit();
        return standing;
    });
}

std::optional<PlayerRecord> PostgresStore::Find(std::string_view deviceId)
{
    return WithConnection([&](pqxx::connection& database) -> std::optional<PlayerRecord> {
        pqxx::nontransaction query(database);
        const pqxx::result found = query.exec_prepared("find", std::string(deviceId));
        if (found.empty()) {
            return std::nullopt;
        }
        const pqxx::row row = found[0];
        return PlayerRecord{row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::int32_t>(),
            row[3].as<std::int32_t>(), row[4].as<double>()};
    });
}

std::int64_t PostgresStore::PlayerCount()
{
    return WithConnection([&](pqxx::connection& database) {
        pqxx::nontransaction query(database);
        // count(*) gives one row even for an empty table, so the first row can be read without a
        // check.
        return query.exec_prepared("count")[0][0].as<std::int64_t>();
    });
}

std::string PostgresStore::Description() const { return _address.Description; }

} // namespace Portal
