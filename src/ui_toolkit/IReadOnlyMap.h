/*
 * Stores the pairs in one linked list, which gives the enumeration order, and keeps two hash
 * indexes that lead from a key of either side to the list position of its pair. A lookup goes
 * through Find to the pair and returns a reference to its other half, while Keys and Values walk
 * the list itself. The public members change nothing; a derived class edits the protected
 * containers and has to keep the list and both indexes in step.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace Utils::LayoutAnimator::Utils {

// A two-way dictionary seen read-only: each T1 belongs to exactly one T2 and back. Pairs enumerate in
// the order they were added. Its memory comes from a pool resource when one is given, so a map whose
// size stays level (pairs removed and added in turn) stops allocating once it has grown.
template <typename T1, typename T2>
class IReadOnlyMap {
    // With equal types the two overloads of operator[] and of ContainsKey would have the same
    // signature.
    static_assert(!std::is_same_v<T1, T2>, "a two-way map needs two key types to tell its sides apart");

public:
    using Pair = std::pair<T1, T2>;
    using Pairs = std::pmr::list<Pair>;

    // One side of the pairs, in their order, without a copy.
    template <std::size_t Side>
    class SideView final {
    public:
        class Iterator final {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = std::tuple_element_t<Side, Pair>;
            using difference_type = std::ptrdiff_t;
            using pointer = const value_type*;
            using reference = const value_type&;

            Iterator() = default;
            explicit Iterator(typename Pairs::const_iterator at) : _at(at) {}
            reference operator*() const { return std::get<Side>(*_at); }
            pointer operator->() const { return &std::get<Side>(*_at); }
            Iterator& operator++()
            {
                ++_at;
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator before = *this;
                ++_at;
                return before;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }

        private:
            typename Pairs::const_iterator _at;
        };

        explicit SideView(const Pairs& pairs) : _pairs(&pairs) {}
        [[nodiscard]] Iterator begin() const { return Iterator(_pairs->begin()); }
        [[nodiscard]] Iterator end() const { return Iterator(_pairs->end()); }
        [[nodiscard]] std::size_t size() const noexcept { return _pairs->size(); }

    private:
        // Not owned: a view must not outlive its map, and it shows pairs added or removed after it
        // was made.
        const Pairs* _pairs;
    };

    // Copied indexes would still hold iterators into the source's list, so copying is ruled out.
    IReadOnlyMap(const IReadOnlyMap&) = delete;
    IReadOnlyMap& operator=(const IReadOnlyMap&) = delete;
    virtual ~IReadOnlyMap() = default;

    // Throw std::out_of_range for a key that is not in the map.
    [[nodiscard]] const T2& operator[](const T1& key) const { return Find(_forward, key, "first")->second; }
    [[nodiscard]] const T1& operator[](const T2& key) const { return Find(_reverse, key, "second")->first; }

    [[nodiscard]] bool ContainsKey(const T1& key) const { return _forward.contains(key); }
    [[nodiscard]] bool ContainsKey(const T2& key) const { return _reverse.contains(key); }

    [[nodiscard]] SideView<0> Keys() const { return SideView<0>(_pairs); }
    [[nodiscard]] SideView<1> Values() const { return SideView<1>(_pairs); }
    [[nodiscard]] std::size_t Count() const noexcept { return _pairs.size(); }
    [[nodiscard]] bool Empty() const noexcept { return _pairs.empty(); }

    [[nodiscard]] typename Pairs::const_iterator begin() const noexcept { return _pairs.begin(); }
    [[nodiscard]] typename Pairs::const_iterator end() const noexcept { return _pairs.end(); }

protected:
    // The list and both indexes draw on the same resource. It is not owned, so it must be non-null
    // and outlive the map.
    explicit IReadOnlyMap(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : _pairs(memory), _forward(memory), _reverse(memory)
    {
    }

    // Serves both indexes; `side` only goes into the error text. The iterator it returns is
    // mutable, so a derived class can use it to erase the pair.
    template <typename Index, typename Key>
    [[nodiscard]] static typename Pairs::iterator Find(const Index& index, const Key& key, const char* side)
    {
        const auto found = index.find(key);
        if (found == index.end()) {
            throw std::out_of_range(std::string("The map has no pair with this ") + side + " key (of type "
                + typeid(Key).name() + "); check with ContainsKey first");
        }
        return found->second;
    }

    // A list, because its iterators stay valid while other pairs are added or erased, and the
    // indexes depend on that.
    Pairs _pairs;
    // For a pair (a, 7), _forward[a] and _reverse[7] hold the same iterator. Each key is stored
    // twice, in the pair and in its index, and both types need a hash and equality.
    std::pmr::unordered_map<T1, typename Pairs::iterator> _forward;
    std::pmr::unordered_map<T2, typename Pairs::iterator> _reverse;
};

} // namespace Utils::LayoutAnimator::Utils
