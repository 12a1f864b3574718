#pragma once

#include "portal/ConnectionPool.h"
#include "portal/LeaderboardStore.h"

#include <filesystem>

namespace Portal {

// The board in one SQLite file, in write-ahead-log mode with full syncs: a post that was answered is
// on disk, whatever happens to the process or the machine after.
class SqliteStore final : public LeaderboardStore {
public:
    // Opens the file, creating it and its folder when missing. Throws StorageError when it cannot.
    SqliteStore(std::filesystem::path file, std::size_t connections);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t Save(const LeaderboardPost& post) override;
    [[nodiscard]] std::vector<BoardEntry> Top(int limit) override;
    [[nodiscard]] std::optional<PlayerStanding> Standing(std::string_view deviceId, int neighbours) override;
    [[nodiscard]] std::optional<PlayerRecord> Find(std::string_view deviceId) override;
    [[nodiscard]] std::int64_t PlayerCount() override;
    [[nodiscard]] std::string Description() const override;

    class Connection;

private:
    std::filesystem::path _file;
    ConnectionPool<Connection> _pool;
};

} // namespace Portal
