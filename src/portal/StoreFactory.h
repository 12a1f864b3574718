#pragma once

#include "portal/LeaderboardStore.h"

#include <memory>
#include <string>

namespace Portal {

enum class StoreKind { Sqlite, Postgres };

struct StoreAddress {
    StoreKind Kind = StoreKind::Sqlite;
    // The file of an SQLite board, or the libpq address of a PostgreSQL one.
    std::string Location;
};

// "postgresql://…" and "postgres://…" name a PostgreSQL database, "sqlite:FILE" or a plain path an
// SQLite file. Throws std::invalid_argument for an empty text or another scheme.
[[nodiscard]] StoreAddress ReadStoreAddress(const std::string& database);

// Throws StorageError when the board cannot be opened.
[[nodiscard]] std::unique_ptr<LeaderboardStore> OpenStore(const StoreAddress& address, std::size_t connections);

} // namespace Portal
