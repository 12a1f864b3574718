#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Portal {

// Database connections shared by the server's worker threads: each request borrows one for its
// length, so a connection is only ever used by one thread at a time. Connections are opened on first
// need, up to the capacity; a borrower that finds its connection broken discards it, and a fresh one
// is opened for the next.
template <typename Connection>
class ConnectionPool final {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    class Lease final {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : _pool(&pool), _connection(std::move(connection))
        {
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease(Lease&& other) noexcept
            : _pool(std::exchange(other._pool, nullptr)), _connection(std::move(other._connection))
        {
        }
        Lease& operator=(Lease&&) = delete;
        ~Lease()
        {
            if (_pool != nullptr) {
                _pool->Return(std::move(_connection));
            }
        }

        [[nodiscard]] Connection& operator*() const noexcept { return *_connection; }
        [[nodiscard]] Connection* operator->() const noexcept { return _connection.get(); }
        // The connection is not given back: the next borrower gets a new one.
        void Discard() noexcept { _connection.reset(); }

    private:
        ConnectionPool* _pool;
        std::unique_ptr<Connection> _connection;
    };

    ConnectionPool(Factory factory, std::size_t capacity) : _factory(std::move(factory)), _capacity(capacity)
    {
        if (_capacity == 0) {
            throw std::invalid_argument("a connection pool needs room for at least one connection");
        }
    }
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    [[nodiscard]] Lease Acquire()
    {
        std::unique_lock lock(_mutex);
        _available.wait(lock, [this] { return !_idle.empty() || _open < _capacity; });
        if (!_idle.empty()) {
            std::unique_ptr<Connection> connection = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++_open;
        lock.unlock();
        try {
            return Lease(*this, _factory());
        } catch (...) {
            lock.lock();
            --_open;
            _available.notify_one();
            throw;
        }
    }

private:
    void Return(std::unique_ptr<Connection> connection) noexcept
    {
        const std::lock_guard lock(_mutex);
        if (connection) {
            _idle.push_back(std::move(connection));
        } else {
            --_open;
        }
        _available.notify_one();
    }

    Factory _factory;
    std::size_t _capacity;
    std::mutex _mutex;
    std::condition_variable _available;
    std::vector<std::unique_ptr<Connection>> _idle;
    std::size_t _open = 0;
};

} // namespace Portal
