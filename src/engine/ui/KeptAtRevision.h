#pragma once

#include <cstdint>

namespace Engine {

// Something an interface part worked out from the world's state, kept with the world revision it was
// worked out at, so it is worked out again only once that revision moves on. A copy keeps nothing: it
// belongs to another object, which may hang elsewhere or in another world.
template <typename T>
struct KeptAtRevision final {
    T value{};
    std::uint64_t revision = 0;
    bool kept = false;

    KeptAtRevision() = default;
    KeptAtRevision(const KeptAtRevision& /*other*/) noexcept {}
    KeptAtRevision& operator=(const KeptAtRevision& /*other*/) = delete;
    ~KeptAtRevision() = default;

    [[nodiscard]] bool HoldsFor(std::uint64_t current) const noexcept { return kept && revision == current; }
    // The value now in `value` stands for `current`.
    void KeepFor(std::uint64_t current) noexcept
    {
        revision = current;
        kept = true;
    }
    void Forget() noexcept { kept = false; }
};

} // namespace Engine
