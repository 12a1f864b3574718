#pragma once

#include "portal/ConnectionPool.h"
#include "portal/LeaderboardStore.h"

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>

namespace Portal {

// The board in one SQLite file, in write-ahead-log mode with full syncs: a post that was answered is
// on disk, whatever happens to the process or the machine after. SQLite takes one writer at a time
// and each commit waits for the disk, so posts that arrive together are committed together: the
// first caller writes every post queued at that moment in one transaction while the others wait.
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
    struct PendingWrite;

private:
    void WriteBatch(const std::vector<PendingWrite*>& batch);

    std::filesystem::path _file;
    ConnectionPool<Connection> _pool;
    std::mutex _queueMutex;
    std::condition_variable _written;
    std::vector<PendingWrite*> _queue;
    bool _writing = false;
};

} // namespace Portal
