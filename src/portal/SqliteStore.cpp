/*
 * Stores the leaderboard in an SQLite table and serves it through connections that keep their
 * statements prepared. The constructor creates the folder, the journal mode and the tables, and a
 * Connection needs those tables before it can prepare its queries. Reads borrow a connection,
 * bind, step through the rows and copy them out. Writes go through a queue in Save: one caller at
 * a time becomes the writer and hands the queued posts to WriteBatch, which commits them in a
 * single transaction. The queue and the writing flag are guarded by _queueMutex, which is released
 * during the disk work.
 */
#include "portal/SqliteStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>

namespace Portal {

namespace {

// How long a connection keeps retrying when another one holds the lock it needs; after that SQLite
// reports busy and the call throws.
constexpr int BusyTimeoutMilliseconds = 10'000;

// Runs at each start, hence IF NOT EXISTS. The players_board index has the same order as the
// ranking queries, and the unique index on reached rules out a tie between two players with equal
// scores.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS players (
    device_id TEXT PRIMARY KEY NOT NULL,
    username TEXT NOT NULL,
    high_score INTEGER NOT NULL,
    reached INTEGER NOT NULL,
    video_view_count INTEGER NOT NULL,
    revenue REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS players_board ON players (high_score DESC, reached ASC);
CREATE UNIQUE INDEX IF NOT EXISTS players_reached ON players (reached);
)";

// "reached" numbers the moments a score was first reached; the write lock of BEGIN IMMEDIATE makes
// max + 1 unique. It only moves when the score rises, so posting the same score again keeps the place.
constexpr const char* UpsertSql = R"(
INSERT INTO players (device_id, username, high_score, reached, video_view_count, revenue)
VALUES (?1, ?2, ?3, (SELECT coalesce(max(reached), 0) + 1 FROM players), ?4, ?5)
ON CONFLICT (device_id) DO UPDATE SET
    username = excluded.username,
    video_view_count = excluded.video_view_count,
    revenue = excluded.revenue,
    reached = CASE WHEN excluded.high_score > players.high_score THEN excluded.reached ELSE players.reached END,
    high_score = max(players.high_score, excluded.high_score)
RETURNING high_score
)";

constexpr const char* TopSql =
    "SELECT device_id, username, high_score FROM players ORDER BY high_score DESC, reached ASC LIMIT ?1";
// Find and Standing read these columns by position, so a new column belongs at the end.
constexpr const char* FindSql =
    "SELECT device_id, username, high_score, video_view_count, revenue, reached FROM players WHERE device_id = ?1";
// Counts the players ahead of a given score and reached number; the rank is one more. With 900
// (reached 4), 700 (reached 2) and 700 (reached 5), the last player has two ahead and ranks third.
constexpr const char* RankSql =
    "SELECT count(*) FROM players WHERE high_score > ?1 OR (high_score = ?1 AND reached < ?2)";
// Sorted backwards, nearest player first, so that LIMIT keeps the closest ones instead of the top
// of the board. Standing turns the list round afterwards.
constexpr const char* AboveSql = "SELECT device_id, username, high_score FROM players "
                                 "WHERE high_score > ?1 OR (high_score = ?1 AND reached < ?2) "
                                 "ORDER BY high_score ASC, reached DESC LIMIT ?3";
constexpr const char* BelowSql = "SELECT device_id, username, high_score FROM players "
                                 "WHERE high_score < ?1 OR (high_score = ?1 AND reached > ?2) "
                                 "ORDER BY high_score DESC, reached ASC LIMIT ?3";
constexpr const char* CountSql = "SELECT count(*) FROM players";

// Reads the connection's latest error text, so call it before another SQLite call on that
// connection can replace the message.
[[noreturn]] void Fail(sqlite3* db, std::string_view doing)
{
    throw StorageError(
        fmt::format("SQLite could not {}: {}", doing, db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

// Owns one prepared statement and borrows the connection. It must be destroyed before the
// connection closes, and it cannot be copied because two owners would finalize the same statement.
class Statement final {
public:
    Statement(sqlite3* db, const char* sql) : _db(db)
    {
        // The persistent flag tells SQLite that the statement will be kept and reused for long. On
        // an error SQLite leaves the pointer null, so throwing from the constructor leaks nothing.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_statement, nullptr) != SQLITE_OK) {
            Fail(db, "prepare a statement");
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    // Binds the values in order from ?1 on; the statement is reset first, so each use starts afresh.
    template <typename... Values>
    Statement& Bind(const Values&... values)
    {
        // SQLite refuses new values while a statement is mid-run, so the reset comes first. Its
        // result is ignored because it only repeats an error of the previous run.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        // Parameters count from 1, and the comma fold runs left to right: Bind(score, reached,
        // count) fills ?1, ?2 and ?3 in that order.
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }

    // True while there is a row to read.
    bool Step()
    {
        const int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result == SQLITE_DONE) {
            return false;
        }
        // Anything but a row or the end is an error, including a lock that stayed busy past the
        // timeout.
        Fail(_db, "run a statement");
    }

    // Ends a run that stopped before its last row. Without it the open SELECT would hold its read
    // snapshot after the caller is done with it.
    void Finish() { sqlite3_reset(_statement); }

    [[nodiscard]] std::int64_t Integer(int column) const { return sqlite3_column_int64(_statement, column); }
    [[nodiscard]] double Real(int column) const { return sqlite3_column_double(_statement, column); }
    // Columns count from 0, unlike parameters. The text is fetched before its length because
    // fetching may convert the value and change the byte count. NULL becomes an empty string.
    [[nodiscard]] std::string Text(int column) const
    {
        const auto* text = sqlite3_column_text(_statement, column);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                   static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                               : std::string();
    }

private:
    void BindOne(int index, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer need not
        // outlive the call.
        Check(sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    void BindOne(int index, const std::string& text) { BindOne(index, std::string_view(text)); }
    void BindOne(int index, std::int64_t value) { Check(sqlite3_bind_int64(_statement, index, value)); }
    // Needed although it widens to 64 bits anyway: without this overload a 32-bit value would be
    // ambiguous between the 64-bit and the double one.
    void BindOne(int index, std::int32_t value) { Check(sqlite3_bind_int64(_statement, index, value)); }
    void BindOne(int index, double value) { Check(sqlite3_bind_double(_statement, index, value)); }
    void Check(int result) const
    {
        if (result != SQLITE_OK) {
            Fail(_db, "bind a value");
        }
    }

    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

// Expects device_id, username and high_score as the first three columns. The queries return no
// rank, so the caller counts it.
BoardEntry EntryAt(const Statement& row, std::int64_t rank)
{
    return BoardEntry{rank, row.Text(0), row.Text(1), static_cast<std::int32_t>(row.Integer(2))};
}

} // namespace

// One database handle with its prepared statements. It is opened without SQLite's own mutex, so
// two threads must not use the same Connection at once.
class SqliteStore::Connection final {
public:
    explicit Connection(const std::filesystem::path& file) : _db(Open(file))
    {
        // A constructor that throws gets no destructor call, so the handle and the statements
        // prepared so far are released here.
        try {
            // Unlike the journal mode, this setting is not stored in the file, so each connection
            // has to make it for itself.
            Execute("PRAGMA synchronous = FULL");
            _upsert.emplace(_db, UpsertSql);
            _top.emplace(_db, TopSql);
            _find.emplace(_db, FindSql);
            _rank.emplace(_db, RankSql);
            _above.emplace(_db, AboveSql);
            _below.emplace(_db, BelowSql);
            _count.emplace(_db, CountSql);
        } catch (...) {
            Close();
            throw;
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    void Execute(const char* sql)
    {
        if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail(_db, "run a statement");
        }
    }

    // Runs work inside BEGIN and COMMIT, rolling back when it throws.
    template <typename Work>
    auto InTransaction(const char* begin, Work&& work)
    {
        // Outside the try block: when BEGIN fails there is no transaction to roll back.
        Execute(begin);
        try {
            // The result is held back until COMMIT succeeds, so a failed commit reaches the caller
            // as an exception. It also means that work has to return a value.
            auto result = work();
            Execute("COMMIT");
            return result;
        } catch (...) {
            // Called directly and not through Execute, because a failing rollback would otherwise
            // replace the exception that explains the trouble.
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Optional so that they can be built in place once the handle is open and destroyed by Close
    // before it goes.
    std::optional<Statement> _upsert, _top, _find, _rank, _above, _below, _count;

private:
    static sqlite3* Open(const std::filesystem::path& file)
    {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails. The message belongs to
            // that handle, so it is copied before the close.
            const std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StorageError(fmt::format("SQLite cannot open {}: {}", file.string(), reason));
        }
        sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
        return db;
    }

    void Close() noexcept
    {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones. Those not yet prepared are empty and are skipped by reset.
        for (auto* statement : {&_upsert, &_top, &_find, &_rank, &_above, &_below, &_count}) {
            statement->reset();
        }
        sqlite3_close(_db);
        _db = nullptr;
    }

    sqlite3* _db;
};

// The pool's factory captures this and reads _file, which the class declares before _pool so that
// the path is ready first.
SqliteStore::SqliteStore(std::filesystem::path file, std::size_t connections)
    : _file(std::move(file)), _pool([this] { return std::make_unique<Connection>(_file); }, connections)
{
    std::error_code error;
    // A bare file name has no parent path and needs no folder.
    if (_file.has_parent_path() && !std::filesystem::exists(_file.parent_path(), error)) {
        std::filesystem::create_directories(_file.parent_path(), error);
        if (error) {
            throw StorageError(fmt::format("cannot create the folder {} for the board: {}",
                _file.parent_path().string(), error.message()));
        }
        // Applies to a folder created just now; one that already existed keeps its permissions.
        std::filesystem::permissions(_file.parent_path(), std::filesystem::perms::owner_all, error);
    }
    // The schema and the journal mode belong to the file, so one connection sets them up for all.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StorageError(fmt::format("SQLite cannot open {}: {}", _file.string(), reason));
    }
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
    std::string mode;
    const int wal = sqlite3_exec(
        db, "PRAGMA journal_mode = WAL",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
            return 0;
        },
        &mode, nullptr);
    const bool ready = wal == SQLITE_OK && mode == "wal"
        && sqlite3_exec(db, Schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Composed before the close, since sqlite3_errmsg needs the open handle.
    const std::string reason = ready
        ? ""
        : (wal == SQLITE_OK && mode != "wal" ? "write-ahead logging is not available" : sqlite3_errmsg(db));
    sqlite3_close(db);
    if (!ready) {
        throw StorageError(fmt::format("SQLite cannot set up the board in {}: {}", _file.string(), reason));
    }
}

SqliteStore::~SqliteStore() = default;

// Lives on the stack of the Save call that queued it and refers to that caller's post. Both stay
// valid because Save does not return before Done is set. The writer fills Best and Error without
// the lock; setting Done under the lock hands them over.
struct SqliteStore::PendingWrite {
    const LeaderboardPost& Post;
    std::int32_t Best = 0;
    std::exception_ptr Error;
    bool Done = false;
};

std::int32_t SqliteStore::Save(const LeaderboardPost& post)
{
    PendingWrite write{post, 0, nullptr, false};
    std::unique_lock lock(_queueMutex);
    _queue.push_back(&write);
    // If A is writing while B and C arrive, both queue and wait. When A finishes, whichever wakes
    // first takes B and C together, and the other finds its post done or waits again. A caller
    // that becomes the writer still has its own post in the queue, so it writes at most one batch.
    while (!write.Done) {
        if (_writing) {
            _written.wait(lock);
            continue;
        }
        _writing = true;
        std::vector<PendingWrite*> batch;
        batch.swap(_queue);
        // Released during the disk work so that new posts can queue up; they form the next batch.
        lock.unlock();
        // Must not let an exception out, or _writing would stay true and later callers would wait
        // without end.
        WriteBatch(batch);
        lock.lock();
        // The last access to these entries: once the lock is free, a waiter may return and its
        // entry is gone.
        for (PendingWrite* written : batch) {
            written->Done = true;
        }
        _writing = false;
        // Everyone wakes: those whose posts were in the batch go, and one of the rest writes next.
        _written.notify_all();
    }
    if (write.Error) {
        std::rethrow_exception(write.Error);
    }
    return write.Best;
}

// All or nothing: when the transaction fails, no post of the batch was kept and each sender hears so.
void SqliteStore::WriteBatch(const std::vector<PendingWrite*>& batch)
{
    try {
        auto connection = _pool.Acquire();
        connection->InTransaction("BEGIN IMMEDIATE", [&] {
            Statement& upsert = *connection->_upsert;
            for (PendingWrite* write : batch) {
                const LeaderboardPost& post = write->Post;
                // For a player with 500 points who posts 400, the name, views and revenue are
                // replaced, the score and place stay, and 500 comes back. Two posts of one device
                // in a batch run in queue order, the second seeing the first.
                upsert.Bind(post.DeviceId, post.Username, post.HighScore, post.VideoViewCount, post.Revenue);
                if (!upsert.Step()) {
                    throw StorageError("SQLite kept a record but gave back no score");
                }
                write->Best = static_cast<std::int32_t>(upsert.Integer(0));
                // Runs the statement to its end; SQLite will not commit while a writing statement
                // is still in progress.
                while (upsert.Step()) {}
            }
            return true;
        });
    } catch (...) {
        // Whatever went wrong, every waiter must hear of it, or it would wait for ever.
        for (PendingWrite* write : batch) {
            write->Error = std::current_exception();
        }
    }
}

std::vector<BoardEntry> SqliteStore::Top(int limit)
{
    auto connection = _pool.Acquire();
    Statement& top = *connection->_top;
    // SQLite reads a negative LIMIT as no limit at all, so negative values become 0 and give an
    // empty list.
    top.Bind(static_cast<std::int64_t>(std::max(limit, 0)));
    std::vector<BoardEntry> entries;
    while (top.Step()) {
        entries.push_back(EntryAt(top, static_cast<std::int64_t>(entries.size()) + 1));
    }
    return entries;
}

std::optional<PlayerStanding> SqliteStore::Standing(std::string_view deviceId, int neighbours)
{
    auto connection = _pool.Acquire();
    // One read transaction: the rank and both neighbour lists come from the same moment of the board.
    return connection->InTransaction("BEGIN", [&]() -> std::optional<PlayerStanding> {
        // A plain BEGIN takes no snapshot yet; this first read does.
        Statement& find = *connection->_find;
        find.Bind(deviceId);
        if (!find.Step()) {
            return std::nullopt;
        }
        PlayerStanding standing;
        // Rank 0 is a placeholder until the count below is known.
        standing.Player = BoardEntry{0, find.Text(0), find.Text(1), static_cast<std::int32_t>(find.Integer(2))};
        const std::int64_t score = find.Integer(2);
        const std::int64_t reached = find.Integer(5);
        find.Finish();

        Statement& rank = *connection->_rank;
        rank.Bind(score, reached);
        rank.Step();
        standing.Player.Rank = rank.Integer(0) + 1;
        rank.Finish();

        const auto count = static_cast<std::int64_t>(std::max(neighbours, 0));
        Statement& above = *connection->_above;
        above.Bind(score, reached, count);
        // For rank 5 and two neighbours the rows arrive as places 4 and 3 and are reversed to 3
        // and 4; the loop below then yields 6 and 7.
        for (std::int64_t place = standing.Player.Rank - 1; above.Step(); --place) {
            standing.Above.push_back(EntryAt(above, place));
        }
        std::reverse(standing.Above.begin(), standing.Above.end());
        Statement& below = *connection->_below;
        below.Bind(score, reached, count);
        for (std::int64_t place = standing.Player.Rank + 1; below.Step(); ++place) {
            standing.Below.push_back(EntryAt(below, place));
        }
        return standing;
    });
}

std::optional<PlayerRecord> SqliteStore::Find(std::string_view deviceId)
{
    auto connection = _pool.Acquire();
    Statement& find = *connection->_find;
    find.Bind(deviceId);
    if (!find.Step()) {
        return std::nullopt;
    }
    PlayerRecord record{find.Text(0), find.Text(1), static_cast<std::int32_t>(find.Integer(2)),
        static_cast<std::int32_t>(find.Integer(3)), find.Real(4)};
    // A single Step leaves the SELECT open even though device_id is unique. The record already
    // holds copies, so resetting is harmless.
    find.Finish();
    return record;
}

std::int64_t SqliteStore::PlayerCount()
{
    auto connection = _pool.Acquire();
    Statement& count = *connection->_count;
    // Binds nothing and serves as the reset; the count then gives exactly one row, 0 for an empty
    // board.
    count.Bind();
    count.Step();
    const std::int64_t players = count.Integer(0);
    count.Finish();
    return players;
}

std::string SqliteStore::Description() const { return fmt::format("SQLite file {}", _file.string()); }

} // namespace Portal
