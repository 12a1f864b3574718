/*
 * Turns notes and drum hits into mono sample buffers, and finishes mixes into audio buffers ready
 * to store. Voices are computed sample by sample from oscillators, noise, filters and decay
 * curves; the oscillators, noise and filters carry state from one sample to the next, so they must
 * be stepped once per output sample, in order. Rendered voices are not normalised: callers weight
 * them, either in a StereoMix or in a buffer of their own. Both routes end in the same mastering
 * step, which limits, scales to the wanted peak and fades the ends.
 */
#include "asset_generator/Synth.h"

#include "asset_generator/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tools::AssetGenerator {

namespace {

constexpr float Rate = static_cast<float>(SampleRate);
constexpr float TwoPi = 2.0f * Pi;

// Smooths the jump in a waveform over one sample on either side of it, which reduces aliasing. `t`
// is the phase in 0..1 and `dt` the phase step per sample. At 441 Hz `dt` is 0.01, so only phases
// below 0.01 or above 0.99 are corrected. The result nears +1 just before the wrap and is -1 right
// at it, shaped for an upward jump; a downward jump subtracts it.
float PolyBlep(float t, float dt) noexcept
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Negative times become zero before the cast, as converting a negative float to an unsigned type
// is undefined. Fractions are dropped: 0.002 s gives 88 samples.
std::size_t SamplesFor(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * Rate); }

// Halves once per `halfLife`, so three half-lives leave 1/8. `halfLife` must not be zero.
float ExpDecay(float t, float halfLife) noexcept { return std::exp2(-t / halfLife); }

// Karplus-Strong string: a noise burst circulating through a damped delay line.
std::vector<float> PluckString(float frequency, float seconds, std::uint32_t seed, float brightness, float damping)
{
    // The line holds about one period, so its length sets the pitch: 440 Hz gives 100 samples. At
    // least two are needed for `next` to differ from `index`.
    const std::size_t length = std::max<std::size_t>(2, static_cast<std::size_t>(Rate / frequency));
    std::vector<float> line(length);
    Noise noise(seed);
    float previous = 0.0f;
    for (float& v : line) {
        // Smoothed noise: a softer, rounder attack than raw white noise.
        const float n = noise.Next();
        // A one-pole low-pass: `brightness` 1 would keep the raw noise, smaller values make it
        // darker.
        previous = previous + (n - previous) * brightness;
        v = previous;
    }
    std::vector<float> out(SamplesFor(seconds));
    std::size_t index = 0;
    for (float& sample : out) {
        const std::size_t next = (index + 1) % length;
        const float value = line[index];
        // Averaging neighbours wears down high harmonics first, as in a real string. `damping`
        // below 1 takes a little more energy on every pass, so the note dies away.
        line[index] = (value + line[next]) * 0.5f * damping;
        sample = value;
        index = next;
    }
    return out;
}

} // namespace

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 Hz. Fractional notes are fine.
float MidiToFrequency(float note) noexcept { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float Envelope::Level(float t, float gate) const noexcept
{
    if (t < 0.0f) {
        return 0.0f;
    }
    auto held = [&](float at) {
        // With a zero attack or decay the matching test is false, so neither division can be by
        // zero.
        if (at < attack) {
            return at / attack;
        }
        if (at < attack + decay) {
            return 1.0f - (1.0f - sustain) * (at - attack) / decay;
        }
        return sustain;
    };
    if (t < gate) {
        return held(t);
    }
    if (release <= 0.0f || t >= gate + release) {
        return 0.0f;
    }
    // The release starts from the level reached at the gate, not from `sustain`, so a note let go
    // during its attack or decay does not jump.
    return held(gate) * (1.0f - (t - gate) / release);
}

// Returns the phase before stepping, so the first sample uses the starting phase. Adding up steps,
// rather than computing frequency times time, lets the frequency change on every sample without a
// jump. Each waveform call advances one sample, so call just one of them per output sample.
float Oscillator::Advance(float frequency) noexcept
{
    const float current = _phase;
    _phase += frequency / Rate;
    // Wrapping to 0..1 keeps float precision on long notes.
    _phase -= std::floor(_phase);
    return current;
}

float Oscillator::Sine(float frequency) noexcept { return std::sin(TwoPi * Advance(frequency)); }

float Oscillator::Triangle(float frequency) noexcept
{
    const float t = Advance(frequency);
    // Starts at its peak: phase 0 gives +1, 0.25 gives 0 and 0.5 gives -1.
    return 4.0f * std::abs(t - 0.5f) - 1.0f;
}

float Oscillator::Saw(float frequency) noexcept
{
    const float dt = frequency / Rate;
    const float t = Advance(frequency);
    // The saw drops at the wrap, so the correction is subtracted: at phase 0 it turns -1 into 0,
    // the middle of the jump.
    return 2.0f * t - 1.0f - PolyBlep(t, dt);
}

float Oscillator::Square(float frequency, float pulseWidth) noexcept
{
    const float dt = frequency / Rate;
    const float t = Advance(frequency);
    float value = t < pulseWidth ? 1.0f : -1.0f;
    value += PolyBlep(t, dt);
    // Moves the falling edge to phase 0, where PolyBlep expects a jump: with a width of 0.25,
    // phase 0.25 becomes 1.0 and wraps to 0. That edge goes down, hence the subtraction below.
    float shifted = t + (1.0f - pulseWidth);
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    return value;
}

Biquad::Biquad(Kind kind, float cutoff, float q) noexcept { Set(kind, cutoff, q); }

// Replaces the coefficients but leaves the past inputs and outputs alone, so a cutoff can be swept
// while sound is running.
void Biquad::Set(Kind kind, float cutoff, float q) noexcept
{
    // The cutoff is kept between 10 Hz and 19845 Hz, below half the sample rate, where the
    // formulas stop being meaningful.
    const float w = TwoPi * std::clamp(cutoff, 10.0f, Rate * 0.45f) / Rate;
    const float cs = std::cos(w);
    // A higher `q` gives a smaller alpha and a sharper resonance; the lower limit prevents
    // division by zero.
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.0f - cs) * 0.5f;
        b1 = 1.0f - cs;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0f + cs) * 0.5f;
        b1 = -(1.0f + cs);
        b2 = b0;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0.0f;
        b2 = -alpha;
        break;
    }
    const float a0 = 1.0f + alpha;
    // Dividing by a0 here saves Process from doing it on every sample.
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2.0f * cs / a0;
    _a2 = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) noexcept
{
    const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older values must be shifted before the newer ones are stored, or the second delay would
    // be lost.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

// Struck and plucked voices ring for a fixed tail after `seconds`, which counts as at least 0.05;
// the others last for the gate plus the envelope's release. `seed` affects only the voices with
// noise in them: marimba, pluck and flute.
std::vector<float> RenderNote(Instrument instrument, float midiNote, float seconds, std::uint32_t seed)
{
    const float f = MidiToFrequency(midiNote);
    switch (instrument) {
    case Instrument::Marimba: {
        // A wooden bar: the fundamental rings, the fourth harmonic knocks and dies fast.
        const float length = std::max(seconds, 0.05f) + 0.6f;
        std::vector<float> out(SamplesFor(length));
        Oscillator fundamental;
        Oscillator overtone;
        Noise noise(seed);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            const float attack = std::min(1.0f, t / 0.002f);
            float v = fundamental.Sine(f) * ExpDecay(t, 0.16f);
            v += 0.35f * overtone.Sine(f * 3.93f) * ExpDecay(t, 0.025f);
            // Noise for the strike alone: halving every 4 ms, it is down to 1/32 after 20 ms.
            v += 0.15f * noise.Next() * ExpDecay(t, 0.004f);
            out[i] = v * attack;
        }
        return out;
    }
    case Instrument::Pluck: {
        std::vector<float> out = PluckString(f, std::max(seconds, 0.05f) + 0.8f, seed, 0.55f, 0.996f);
        Biquad body(Biquad::Kind::LowPass, std::min(6000.0f, f * 8.0f), 0.7f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // The string rings freely while held, then is damped with a 60 ms half-life.
            out[i] = body.Process(out[i]) * (t < seconds ? 1.0f : ExpDecay(t - seconds, 0.06f));
        }
        return out;
    }
    case Instrument::Bell: {
        // Two-operator FM with an inharmonic ratio: glassy, bright, short.
        const float length = std::max(seconds, 0.05f) + 1.0f;
        std::vector<float> out(SamplesFor(length));
        Oscillator modulator;
        float phase = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // The modulation depth shrinks faster than the volume, so the tone starts bright and
            // settles towards a plain sine.
            const float index = 2.2f * ExpDecay(t, 0.12f);
            const float mod = modulator.Sine(f * 3.5f) * index;
            // The carrier phase is kept by hand because the modulation is added inside the sine,
            // which Oscillator::Sine does not allow.
            phase += f / Rate;
            phase -= std::floor(phase);
            out[i] = std::sin(TwoPi * phase + mod) * ExpDecay(t, 0.35f) * std::min(1.0f, t / 0.001f);
        }
        return out;
    }
    case Instrument::Bass: {
        const Envelope env{0.004f, 0.18f, 0.55f, 0.05f};
        std::vector<float> out(SamplesFor(env.Length(seconds)));
        Oscillator body;
        Oscillator edge;
        Biquad tone(Biquad::Kind::LowPass, 900.0f, 0.9f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // The cutoff falls from 1750 Hz towards 350 Hz and is at 1050 Hz after 50 ms, giving
            // each note a plucked start.
            tone.Set(Biquad::Kind::LowPass, 350.0f + 1400.0f * ExpDecay(t, 0.05f), 1.1f);
            const float v = 0.8f * body.Triangle(f) + 0.35f * edge.Square(f * 1.002f, 0.4f);
            out[i] = tone.Process(v) * env.Level(t, seconds);
        }
        return out;
    }
    case Instrument::Lead: {
        // A soft pulse lead with delayed vibrato, the classic cheerful chip voice.
        const Envelope env{0.01f, 0.12f, 0.6f, 0.08f};
        std::vector<float> out(SamplesFor(env.Length(seconds)));
        Oscillator osc;
        Oscillator lfo;
        Biquad tone(Biquad::Kind::LowPass, 3200.0f, 0.7f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // No vibrato for the first 0.15 s, then it grows to 0.6 % by 0.35 s, so short notes
            // stay steady.
            const float vibrato = 1.0f + 0.006f * lfo.Sine(5.5f) * std::min(1.0f, std::max(0.0f, t - 0.15f) / 0.2f);
            out[i] = tone.Process(osc.Square(f * vibrato, 0.3f)) * env.Level(t, seconds) * 0.6f;
        }
        return out;
    }
    case Instrument::Pad: {
        const Envelope env{0.35f, 0.4f, 0.75f, 0.6f};
        std::vector<float> out(SamplesFor(env.Length(seconds)));
        // Spreading the starting phases keeps the three saws from jumping together at the start of
        // the note.
        std::array<Oscillator, 3> voices{Oscillator(0.0f), Oscillator(0.33f), Oscillator(0.66f)};
        constexpr std::array<float, 3> detune{0.996f, 1.0f, 1.004f};
        Biquad tone(Biquad::Kind::LowPass, 1400.0f, 0.6f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            float v = 0.0f;
            for (std::size_t k = 0; k < voices.size(); ++k) {
                v += voices[k].Saw(f * detune[k]);
            }
            out[i] = tone.Process(v / 3.0f) * env.Level(t, seconds);
        }
        return out;
    }
    case Instrument::Flute: {
        const Envelope env{0.04f, 0.1f, 0.8f, 0.12f};
        std::vector<float> out(SamplesFor(env.Length(seconds)));
        Oscillator osc;
        Oscillator octave;
        Oscillator lfo;
        Noise breath(seed);
        // Breath noise is centred an octave above the note, so it follows the pitch.
        Biquad air(Biquad::Kind::BandPass, f * 2.0f, 2.0f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            const float vibrato = 1.0f + 0.005f * lfo.Sine(5.0f) * std::min(1.0f, t / 0.4f);
            float v = osc.Sine(f * vibrato) + 0.18f * octave.Sine(f * 2.0f * vibrato);
            v += 0.25f * air.Process(breath.Next());
            out[i] = v * env.Level(t, seconds) * 0.8f;
        }
        return out;
    }
    }
    return {};
}

// Lengths are fixed per drum, and the decay is part of the result; the caller chooses only the
// seed and the level.
std::vector<float> RenderDrum(Drum drum, std::uint32_t seed)
{
    Noise noise(seed);
    switch (drum) {
    case Drum::Kick: {
        std::vector<float> out(SamplesFor(0.35f));
        float phase = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // The pitch drops from 158 Hz towards 48 Hz and passes 103 Hz after 18 ms, which makes
            // the thump.
            const float f = 48.0f + 110.0f * ExpDecay(t, 0.018f);
            // Summed because the frequency changes all the time; left unwrapped, as the whole hit
            // spans only about 20 cycles.
            phase += f / Rate;
            const float click = 0.3f * noise.Next() * ExpDecay(t, 0.002f);
            out[i] = std::sin(TwoPi * phase) * ExpDecay(t, 0.07f) + click;
        }
        return out;
    }
    case Drum::Snare: {
        std::vector<float> out(SamplesFor(0.25f));
        Oscillator tone;
        Biquad snappy(Biquad::Kind::HighPass, 1800.0f, 0.7f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            out[i] = 0.5f * tone.Sine(190.0f) * ExpDecay(t, 0.03f)
                + 0.7f * snappy.Process(noise.Next()) * ExpDecay(t, 0.045f);
        }
        return out;
    }
    case Drum::Clap: {
        std::vector<float> out(SamplesFor(0.3f));
        Biquad body(Biquad::Kind::BandPass, 1200.0f, 1.2f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // Three quick hands, then the room.
            float env = ExpDecay(t, 0.05f);
            for (float at : {0.0f, 0.011f, 0.022f}) {
                if (t >= at) {
                    // Taking the maximum keeps the level at or below 1. Just before 22 ms the room
                    // decay has fallen to 0.74, and the third burst lifts it back to 1.
                    env = std::max(env, ExpDecay(t - at, 0.006f));
                }
            }
            out[i] = body.Process(noise.Next()) * env * 1.6f;
        }
        return out;
    }
    case Drum::HatClosed:
    case Drum::HatOpen: {
        const float decay = drum == Drum::HatClosed ? 0.012f : 0.07f;
        // Twelve half-lives bring the noise down to 1/4096 before the buffer ends: 0.144 s closed,
        // 0.84 s open.
        std::vector<float> out(SamplesFor(decay * 12.0f));
        Biquad sizzle(Biquad::Kind::HighPass, 7000.0f, 0.7f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            out[i] = sizzle.Process(noise.Next()) * ExpDecay(t, decay);
        }
        return out;
    }
    case Drum::Shaker: {
        std::vector<float> out(SamplesFor(0.09f));
        Biquad grains(Biquad::Kind::BandPass, 6500.0f, 1.5f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // The ramp outpaces the decay, so the level peaks at 12 ms at about 0.63; the gain of
            // 1.5 below makes up for that.
            const float env = std::min(1.0f, t / 0.012f) * ExpDecay(t, 0.018f);
            out[i] = grains.Process(noise.Next()) * env * 1.5f;
        }
        return out;
    }
    case Drum::Woodblock: {
        std::vector<float> out(SamplesFor(0.12f));
        Oscillator a;
        Oscillator b;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // The two tones are not in a whole-number ratio, so they sound like struck wood rather
            // than one pitched note.
            out[i] = (a.Sine(1150.0f) + 0.5f * b.Sine(1850.0f)) * ExpDecay(t, 0.012f);
        }
        return out;
    }
    }
    return {};
}

StereoMix::StereoMix(float seconds)
    : _frames(SamplesFor(seconds)), _left(_frames, 0.0f), _right(_frames, 0.0f), _send(_frames, 0.0f)
{
}

// The mix never grows: a voice starting past the end is ignored, and one that overhangs is cut.
void StereoMix::Add(float atSeconds, const std::vector<float>& mono, float gain, float pan, float reverbSend)
{
    const std::size_t start = SamplesFor(atSeconds);
    if (start >= _frames) {
        return;
    }
    // Equal-power pan keeps a voice as loud in the middle as at the sides.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * Pi / 4.0f;
    // In the centre both sides get 0.707 of the gain; the squares of the two factors sum to 1 at
    // every pan.
    const float left = std::cos(angle) * gain;
    const float right = std::sin(angle) * gain;
    const std::size_t count = std::min(mono.size(), _frames - start);
    for (std::size_t i = 0; i < count; ++i) {
        _left[start + i] += mono[i] * left;
        _right[start + i] += mono[i] * right;
        // The send ignores the pan, so the reverb is fed in mono and gets its width from Reverb's
        // two sides.
        _send[start + i] += mono[i] * gain * reverbSend;
    }
}

namespace {

// A small Schroeder room: parallel combs into series all-passes, with slightly different lengths per side.
std::vector<float> Reverb(const std::vector<float>& input, int side)
{
    // Unequal lengths, about 32 to 35 ms, keep the combs' echoes from falling together.
    constexpr std::array<int, 4> combs{1557, 1617, 1491, 1422};
    constexpr std::array<int, 2> allpasses{225, 556};
    // The right side's lines are 23 samples longer, about half a millisecond, so the two tails
    // differ.
    const int spread = side * 23;
    std::vector<float> out(input.size(), 0.0f);
    for (int length : combs) {
        std::vector<float> line(static_cast<std::size_t>(length + spread), 0.0f);
        std::size_t at = 0;
        float damp = 0.0f;
        for (std::size_t i = 0; i < input.size(); ++i) {
            const float delayed = line[at];
            damp = delayed * 0.7f + damp * 0.3f;
            // Feedback of 0.8 stays below 1, so the tail dies out. The low-pass in `damp` sits
            // inside the loop, so treble fades faster than bass.
            line[at] = input[i] + damp * 0.8f;
            out[i] += delayed * 0.25f;
            at = (at + 1) % line.size();
        }
    }
    for (int length : allpasses) {
        std::vector<float> line(static_cast<std::size_t>(length + spread), 0.0f);
        std::size_t at = 0;
        for (float& sample : out) {
            const float delayed = line[at];
            const float in = sample;
            line[at] = in + delayed * 0.5f;
            // Works in place on the summed combs, one stage after the other, and thickens separate
            // echoes into a denser tail.
            sample = delayed - in * 0.5f;
            at = (at + 1) % line.size();
        }
    }
    return out;
}

// Edits the caller's buffers in place; each must hold `frames` samples. Drive and gain are shared
// by all channels, so the stereo balance is kept.
void Master(std::vector<float*>& channels, std::size_t frames, float peak)
{
    float raw = 0.0f;
    for (float* channel : channels) {
        for (std::size_t i = 0; i < frames; ++i) {
            raw = std::max(raw, std::abs(channel[i]));
        }
    }
    // Bring the loudest moment a little past the knee, so only drum hits get rounded off by the
    // saturation and the rest of the mix stays clean and loud.
    const float drive = raw > 0.0f ? 1.25f / raw : 1.0f;
    float loudest = 0.0f;
    for (float* channel : channels) {
        for (std::size_t i = 0; i < frames; ++i) {
            float& v = channel[i];
            v *= drive;
            const float magnitude = std::abs(v);
            if (magnitude > 0.8f) {
                // The curve meets the straight part at 0.8 with the same slope and cannot pass 1.
                // For a raw peak of 2.0 the drive is 0.625, the peak becomes 1.25 and lands here
                // at about 0.996; samples below 64 % of the raw peak are left straight.
                v = std::copysign(0.8f + 0.2f * std::tanh((magnitude - 0.8f) / 0.2f), v);
            }
            loudest = std::max(loudest, std::abs(v));
        }
    }
    // Silence has no peak to scale by, so its gain stays 1.
    const float gain = loudest > 0.0f ? peak / loudest : 1.0f;
    // Limiting each fade to half the buffer stops them overlapping in very short sounds.
    const std::size_t fadeIn = std::min(frames / 2, SamplesFor(0.002f));
    const std::size_t fadeOut = std::min(frames / 2, SamplesFor(0.015f));
    for (float* channel : channels) {
        for (std::size_t i = 0; i < frames; ++i) {
            float g = gain;
            if (i < fadeIn) {
                g *= static_cast<float>(i) / static_cast<float>(fadeIn);
            }
            if (i + fadeOut >= frames && fadeOut > 0) {
                // Reaches exactly zero on the last sample, as the fade-in does on the first, so a
                // clip starts and ends in silence.
                g *= static_cast<float>(frames - 1 - i) / static_cast<float>(fadeOut);
            }
            channel[i] *= g;
        }
    }
}

} // namespace

// Adds the reverb to the mix buffers and masters them in place, so call it once, after the last
// Add; a second call would process the finished signal again.
AudioBuffer StereoMix::Finish(float reverbWet, float peak)
{
    if (reverbWet > 0.0f) {
        const std::vector<float> wetLeft = Reverb(_send, 0);
        const std::vector<float> wetRight = Reverb(_send, 1);
        for (std::size_t i = 0; i < _frames; ++i) {
            _left[i] += wetLeft[i] * reverbWet;
            _right[i] += wetRight[i] * reverbWet;
        }
    }
    std::vector<float*> channels{_left.data(), _right.data()};
    Master(channels, _frames, peak);
    AudioBuffer out;
    out.channels = 2;
    out.sampleRate = SampleRate;
    out.samples.resize(_frames * 2);
    for (std::size_t i = 0; i < _frames; ++i) {
        // Samples are interleaved, left before right.
        out.samples[i * 2] = _left[i];
        out.samples[i * 2 + 1] = _right[i];
    }
    return out;
}

// Takes the buffer by value so callers can move it in. Mastering must be done before the move,
// since `channels` points into `samples`. An empty buffer passes through as an empty sound.
AudioBuffer FinishMono(std::vector<float> samples, float peak)
{
    std::vector<float*> channels{samples.data()};
    Master(channels, samples.size(), peak);
    AudioBuffer out;
    out.channels = 1;
    out.sampleRate = SampleRate;
    out.samples = std::move(samples);
    return out;
}

} // namespace Tools::AssetGenerator
