#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace Engine {

// An ordered set in one sorted vector, for the few keys a frame touches: clearing it keeps its storage,
// so a set that is filled and emptied every frame stops asking the heap once it has held its most.
// Iterators and references are invalidated by every insert and erase.
template <typename T, typename Less = std::less<T>>
class FlatSet final {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    [[nodiscard]] bool contains(const T& value) const
    {
        const auto found = std::lower_bound(_items.begin(), _items.end(), value, Less{});
        return found != _items.end() && !Less{}(value, *found);
    }
    // True when the value was not there yet.
    bool insert(const T& value)
    {
        const auto found = std::lower_bound(_items.begin(), _items.end(), value, Less{});
        if (found != _items.end() && !Less{}(value, *found)) {
            return false;
        }
        _items.insert(found, value);
        return true;
    }
    // The number of values taken out: 0 or 1.
    std::size_t erase(const T& value)
    {
        const auto found = std::lower_bound(_items.begin(), _items.end(), value, Less{});
        if (found == _items.end() || Less{}(value, *found)) {
            return 0;
        }
        _items.erase(found);
        return 1;
    }
    void clear() noexcept { _items.clear(); }
    void reserve(std::size_t count) { _items.reserve(count); }
    [[nodiscard]] bool empty() const noexcept { return _items.empty(); }
    [[nodiscard]] std::size_t size() const noexcept { return _items.size(); }
    [[nodiscard]] const_iterator begin() const noexcept { return _items.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return _items.end(); }

private:
    std::vector<T> _items;
};

} // namespace Engine
