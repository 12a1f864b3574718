#pragma once

#include "portal/ConnectionPool.h"
#include "portal/LeaderboardStore.h"

namespace Portal {

// The board in a PostgreSQL database, so that several portal processes can serve one board. Every
// post is one statement that commits on its own; the ranking order comes from a database sequence,
// which all processes share.
class PostgresStore final : public LeaderboardStore {
public:
    // Connects with a libpq address ("postgresql://user@host:port/db" or "host=... dbname=...") and
    // sets up the tables when they are missing. Throws StorageError when it cannot.
    PostgresStore(const std::string& address, std::size_t connections);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    std::int32_t Save(const LeaderboardPost& post) override;
    [[nodiscard]] std::vector<BoardEntry> Top(int limit) override;
    [[nodiscard]] std::optional<PlayerStanding> Standing(std::string_view deviceId, int neighbours) override;
    [[nodiscard]] std::optional<PlayerRecord> Find(std::string_view deviceId) override;
    [[nodiscard]] std::int64_t PlayerCount() override;
    [[nodiscard]] std::string Description() const override;

    // The address in keyword form with the defaults the portal adds, and a description of it without
    // the password. Throws std::invalid_argument for an address libpq cannot read.
    struct Address {
        std::string ConnectionString;
        std::string Description;
    };
    [[nodiscard]] static Address ReadAddress(const std::string& address);

    class Connection;

private:
    template <typename Work>
    auto WithConnection(Work&& work);

    Address _address;
    ConnectionPool<Connection> _pool;
};

} // namespace Portal
