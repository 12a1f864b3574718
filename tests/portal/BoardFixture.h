#pragma once

// Both back ends under one fixture: each case gets an empty board of its own, in an SQLite file of a
// temporary folder or in a fresh database of the PostgreSQL cluster that the whole test program
// shares.

#include "portal/PostgresCluster.h"
#include "portal/TestDatabase.h"

#include "portal/StoreFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace PortalTest {

enum class Backend { Sqlite, Postgres };

inline void PrintTo(Backend backend, std::ostream* stream)
{
    *stream << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

// The cluster's maintenance address, or why there is none. Under CTest a fixture test starts the
// cluster once for the program and names its folder in ZAREZORA_TEST_POSTGRESQL; a program run by
// hand starts its own on first use and stops it at exit.
struct ClusterAccess {
    std::string Url;
    std::string SkipReason;
    std::string Failure;
};

inline const ClusterAccess& SharedCluster()
{
    static std::unique_ptr<PostgresCluster> own;
    static const ClusterAccess access = []() -> ClusterAccess {
        if (const char* folder = std::getenv("ZAREZORA_TEST_POSTGRESQL"); folder != nullptr && *folder != '\0') {
            const std::filesystem::path shared = folder;
            if (std::filesystem::exists(shared / "url")) {
                return {ReadText(shared / "url"), {}, {}};
            }
            if (std::filesystem::exists(shared / "unavailable")) {
                return {{}, ReadText(shared / "unavailable") + "; the PostgreSQL cases are skipped", {}};
            }
            return {{}, {}, "the shared PostgreSQL cluster was not started (see the test portal_postgresql_start)"};
        }
        if (!PostgresCluster::FindBinaries()) {
            return {{}, "PostgreSQL is not installed (Debian package postgresql); the PostgreSQL cases are skipped",
                {}};
        }
        try {
            own = std::make_unique<PostgresCluster>(
                std::filesystem::temp_directory_path() / fmt::format("zarezora-portal-cluster-{}", ::getpid()), false);
            return {own->Url(), {}, {}};
        } catch (const std::exception& error) {
            return {{}, {}, error.what()};
        }
    }();
    return access;
}

// An empty board of either kind for one case.
class BoardFixture : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::Sqlite) {
            Address = {Portal::StoreKind::Sqlite, (Folder.Path() / "board.sqlite3").string()};
            return;
        }
        const ClusterAccess& cluster = SharedCluster();
        if (!cluster.SkipReason.empty()) {
            GTEST_SKIP() << cluster.SkipReason;
        }
        ASSERT_TRUE(cluster.Failure.empty()) << cluster.Failure;
        Database = std::make_unique<TestDatabase>(cluster.Url);
        Address = {Portal::StoreKind::Postgres, Database->Url()};
    }

    [[nodiscard]] std::unique_ptr<Portal::LeaderboardStore> Open(std::size_t connections = 4) const
    {
        return Portal::OpenStore(Address, connections);
    }

    TemporaryFolder Folder{"board"};
    std::unique_ptr<TestDatabase> Database;
    Portal::StoreAddress Address;
};

} // namespace PortalTest
