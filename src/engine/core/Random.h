#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The one source of random draws. A seed fixes every draw, so a headless run with the same seed and
// input is the same run.
class Random final {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : _seed(seed), _engine(seed) {}

    void Reseed(std::uint32_t seed)
    {
        _seed = seed;
        _engine.seed(seed);
    }
    [[nodiscard]] std::uint32_t Seed() const noexcept { return _seed; }

    // An integer in [min, max): the maximum is excluded; an empty range gives min.
    [[nodiscard]] int Range(int min, int max)
    {
        if (max <= min) {
            return min;
        }
        return std::uniform_int_distribution<int>(min, max - 1)(_engine);
    }

    // A float in [min, max], both ends included, as engines draw them.
    [[nodiscard]] float Range(float min, float max)
    {
        if (max < min) {
            std::swap(min, max);
        }
        const float t = Value();
        return min + (max - min) * t;
    }

    // A float in [0, 1].
    [[nodiscard]] float Value()
    {
        return static_cast<float>(static_cast<double>(_engine()) / static_cast<double>(std::mt19937::max()));
    }

private:
    std::uint32_t _seed;
    std::mt19937 _engine;
};

} // namespace Engine
