#pragma once

#include <fmt/format.h>
#include <pqxx/pqxx>

#include <atomic>
#include <string>

#include <unistd.h>

namespace PortalTest {

// A database of its own on a cluster, dropped afterwards.
class TestDatabase final {
public:
    explicit TestDatabase(std::string maintenanceUrl) : _maintenance(std::move(maintenanceUrl))
    {
        static std::atomic<int> counter = 0;
        _name = fmt::format("portal_{}_{}", ::getpid(), counter++);
        pqxx::connection connection(_maintenance);
        pqxx::nontransaction statement(connection);
        statement.exec("CREATE DATABASE " + _name);
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    ~TestDatabase()
    {
        try {
            pqxx::connection connection(_maintenance);
            pqxx::nontransaction statement(connection);
            statement.exec("DROP DATABASE IF EXISTS " + _name + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster goes away with the test run; a database left behind goes with it.
        }
    }

    [[nodiscard]] std::string Url() const
    {
        const std::size_t slash = _maintenance.rfind('/');
        return _maintenance.substr(0, slash + 1) + _name;
    }

private:
    std::string _maintenance;
    std::string _name;
};

} // namespace PortalTest
