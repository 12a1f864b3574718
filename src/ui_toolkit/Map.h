#pragma once

#include "ui_toolkit/IReadOnlyMap.h"

#include <memory_resource>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Utils::LayoutAnimator::Utils {

// The two-way dictionary with its changes. Misuse (a key that is already there, or one that is not)
// is the caller's fault and throws.
template <typename T1, typename T2>
class Map final : public IReadOnlyMap<T1, T2> {
    using Base = IReadOnlyMap<T1, T2>;

public:
    explicit Map(std::pmr::memory_resource* memory = std::pmr::get_default_resource()) : Base(memory) {}

    // Throws std::invalid_argument when either side is already in the map.
    void Add(const T1& first, const T2& second)
    {
        if (this->_forward.contains(first) || this->_reverse.contains(second)) {
            throw std::invalid_argument(std::string("The map already holds ")
                + (this->_forward.contains(first) ? "this first key (of type " + std::string(typeid(T1).name())
                                                  : "this second key (of type " + std::string(typeid(T2).name()))
                + "); remove the old pair first");
        }
        this->_pairs.emplace_back(first, second);
        const auto added = std::prev(this->_pairs.end());
        this->_forward.emplace(first, added);
        this->_reverse.emplace(second, added);
    }

    // Each removes the pair from both sides; throws std::out_of_range for a key that is not there.
    void Remove(const T1& first) { Erase(Base::Find(this->_forward, first, "first")); }
    void Remove(const T2& second) { Erase(Base::Find(this->_reverse, second, "second")); }

    void Clear() noexcept
    {
        this->_forward.clear();
        this->_reverse.clear();
        this->_pairs.clear();
    }

private:
    void Erase(typename Base::Pairs::iterator pair)
    {
        this->_forward.erase(pair->first);
        this->_reverse.erase(pair->second);
        this->_pairs.erase(pair);
    }
};

} // namespace Utils::LayoutAnimator::Utils
