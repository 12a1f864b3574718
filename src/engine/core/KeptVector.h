#pragma once

#include <utility>
#include <vector>

namespace Engine {

// Lends a vector kept between calls for the length of one call, emptied, and takes it back afterwards,
// so work done every frame reuses its storage instead of asking the heap. A call nested inside another
// (a callback that starts the same work again) finds the kept vector lent out and gets a new one.
template <typename T>
class KeptVector final {
public:
    explicit KeptVector(std::vector<T>& kept) noexcept : _kept(kept), _items(std::move(kept)) { _items.clear(); }
    ~KeptVector()
    {
        _items.clear();
        if (_items.capacity() > _kept.capacity()) {
            _kept = std::move(_items);
        }
    }
    KeptVector(const KeptVector&) = delete;
    KeptVector& operator=(const KeptVector&) = delete;

    [[nodiscard]] std::vector<T>& operator*() noexcept { return _items; }
    [[nodiscard]] std::vector<T>* operator->() noexcept { return &_items; }

private:
    std::vector<T>& _kept;
    std::vector<T> _items;
};

} // namespace Engine
