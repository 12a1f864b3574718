#pragma once

#include "asset_generator/WavWriter.h"

#include <cstdint>
#include <vector>

namespace Tools::AssetGenerator {

constexpr int SampleRate = 44100;

[[nodiscard]] float MidiToFrequency(float note) noexcept;

// A small deterministic noise source, so every build writes the same sounds.
class Noise final {
public:
    explicit Noise(std::uint32_t seed) noexcept : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    // Uniform in -1..1.
    float Next() noexcept
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// Attack-decay-sustain-release level for a note held for `gate` seconds.
struct Envelope final {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    [[nodiscard]] float Level(float t, float gate) const noexcept;
    [[nodiscard]] float Length(float gate) const noexcept { return gate + release; }
};

// A phase-accumulating oscillator; saw and square are band-limited so high notes do not fizz.
class Oscillator final {
public:
    explicit Oscillator(float phase = 0.0f) noexcept : _phase(phase) {}
    float Sine(float frequency) noexcept;
    float Triangle(float frequency) noexcept;
    float Saw(float frequency) noexcept;
    float Square(float frequency, float pulseWidth = 0.5f) noexcept;

private:
    float Advance(float frequency) noexcept;
    float _phase;
};

// Second-order filter (the usual cookbook forms).
class Biquad final {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float cutoff, float q) noexcept;
    void Set(Kind kind, float cutoff, float q) noexcept;
    float Process(float x) noexcept;

private:
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

enum class Instrument { Marimba, Pluck, Bell, Bass, Lead, Pad, Flute };
enum class Drum { Kick, Snare, Clap, HatClosed, HatOpen, Shaker, Woodblock };

// One note, mono, including its release tail.
[[nodiscard]] std::vector<float> RenderNote(Instrument instrument, float midiNote, float seconds, std::uint32_t seed);
[[nodiscard]] std::vector<float> RenderDrum(Drum drum, std::uint32_t seed);

// A stereo mix with a reverb send; Finish() applies the reverb and masters the result.
class StereoMix final {
public:
    explicit StereoMix(float seconds);
    // pan: -1 left .. 1 right; reverbSend: how much of the voice also goes to the reverb.
    void Add(float atSeconds, const std::vector<float>& mono, float gain, float pan, float reverbSend = 0.0f);
    // Reverb, gentle limiting, peak normalisation and short fades at both ends (so clips join without clicks).
    [[nodiscard]] AudioBuffer Finish(float reverbWet, float peak);

private:
    std::size_t _frames;
    std::vector<float> _left;
    std::vector<float> _right;
    std::vector<float> _send;
};

// Mastering for a mono effect: limit, normalise to the peak, fade the ends.
[[nodiscard]] AudioBuffer FinishMono(std::vector<float> samples, float peak);

} // namespace Tools::AssetGenerator
