/*
 * Chooses the leaderboard's storage from the database text: the prefix alone decides the kind,
 * nothing is opened while reading it, and OpenStore then builds the matching store.
 */
#include "portal/StoreFactory.h"

#include "portal/PostgresStore.h"
#include "portal/SqliteStore.h"

#include <stdexcept>

namespace Portal {

StoreAddress ReadStoreAddress(const std::string& database)
{
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
        return {StoreKind::Postgres, database};
    }
    // Drops the seven characters of the prefix: "sqlite:board.db" becomes "board.db".
    std::string file = database.starts_with("sqlite:") ? database.substr(7) : database;
    if (file.empty()) {
        throw std::invalid_argument("--database needs a file for SQLite or a postgresql:// address");
    }
    // Otherwise an address with an unsupported scheme would be taken for a file name.
    if (file.find("://") != std::string::npos) {
        throw std::invalid_argument(
            "--database understands postgresql:// addresses and SQLite files; this looks like another kind of address");
    }
    return {StoreKind::Sqlite, std::move(file)};
}

std::unique_ptr<LeaderboardStore> OpenStore(const StoreAddress& address, std::size_t connections)
{
    if (address.Kind == StoreKind::Postgres) {
        return std::make_unique<PostgresStore>(address.Location, connections);
    }
    return std::make_unique<SqliteStore>(address.Location, connections);
}

} // namespace Portal
