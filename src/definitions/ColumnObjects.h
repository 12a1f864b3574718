#pragma once

#include "definitions/IGridObject.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>

namespace Corvane::Definitions {

// The objects of one column of a stage, read through the stage's index, so that the index holds no
// second pointer to each object. It refers to the stage's elements, not its list, which a moved stage
// takes along; it is valid while the stage lives.
class ColumnObjects final {
public:
    class Iterator final {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<const IGridObject>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        Iterator() = default;
        Iterator(const value_type* objects, const std::uint32_t* index) noexcept : _objects(objects), _index(index) {}
        [[nodiscard]] reference operator*() const noexcept { return _objects[*_index]; }
        [[nodiscard]] pointer operator->() const noexcept { return &_objects[*_index]; }
        Iterator& operator++() noexcept
        {
            ++_index;
            return *this;
        }
        Iterator operator++(int) noexcept
        {
            Iterator before = *this;
            ++_index;
            return before;
        }
        [[nodiscard]] bool operator==(const Iterator& other) const noexcept { return _index == other._index; }

    private:
        const value_type* _objects = nullptr;
        const std::uint32_t* _index = nullptr;
    };

    ColumnObjects(const std::shared_ptr<const IGridObject>* objects, std::span<const std::uint32_t> indexes) noexcept
        : _objects(objects), _indexes(indexes)
    {
    }
    [[nodiscard]] std::size_t size() const noexcept { return _indexes.size(); }
    [[nodiscard]] bool empty() const noexcept { return _indexes.empty(); }
    // i < size()
    [[nodiscard]] const std::shared_ptr<const IGridObject>& operator[](std::size_t i) const noexcept
    {
        return _objects[_indexes[i]];
    }
    [[nodiscard]] Iterator begin() const noexcept { return {_objects, _indexes.data()}; }
    [[nodiscard]] Iterator end() const noexcept { return {_objects, _indexes.data() + _indexes.size()}; }

private:
    const std::shared_ptr<const IGridObject>* _objects;
    std::span<const std::uint32_t> _indexes;
};

} // namespace Corvane::Definitions
