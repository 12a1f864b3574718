/*
 * Synthesises short mono interface and game effects from code, with no recorded samples. A render
 * function builds its layers as float buffers from pitch sweeps, notes, drums and hand-written
 * oscillator loops, sums them at chosen start times, and passes the sum to FinishMono. That last
 * step rescales to the requested peak, so the gains inside a sound set only the balance between
 * its layers. Noise seeds are fixed numbers, which keeps the output repeatable. The table at the
 * end pairs clip paths with these functions, and nothing is rendered until a caller invokes an
 * entry.
 */
#include "asset_generator/Geometry.h"
#include "asset_generator/Sounds.h"
#include "asset_generator/Synth.h"

#include <cmath>

namespace Tools::AssetGenerator {

namespace {

constexpr float Rate = static_cast<float>(SampleRate);

// Mixes by adding, so layers may overlap freely. The buffer grows with silence when a voice runs
// past its end and never shrinks here, so the longest layer sets the length unless the caller
// resizes afterwards. The start time must not be negative, because it is cast to an unsigned
// index.
void AddAt(std::vector<float>& out, float atSeconds, const std::vector<float>& voice, float gain)
{
    const auto start = static_cast<std::size_t>(atSeconds * Rate);
    if (out.size() < start + voice.size()) {
        out.resize(start + voice.size(), 0.0f);
    }
    for (std::size_t i = 0; i < voice.size(); ++i) {
        out[start + i] += voice[i] * gain;
    }
}

// An oscillator whose pitch glides exponentially from one frequency to another.
enum class Wave { Sine, Triangle, Square, Saw };

// Both frequencies must be above zero, since the glide uses their ratio: 480 to 900 Hz passes
// about 657 Hz at half time, the geometric middle. Equal frequencies give a steady tone. The level
// halves every `halfLife` seconds, and `pulseWidth` matters only for the square wave.
std::vector<float> Sweep(Wave wave, float fromHz, float toHz, float seconds, float halfLife, float pulseWidth = 0.5f)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * Rate));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float f = fromHz * std::pow(toHz / fromHz, t / seconds);
        float v = 0.0f;
        switch (wave) {
        case Wave::Sine: v = osc.Sine(f); break;
        case Wave::Triangle: v = osc.Triangle(f); break;
        case Wave::Square: v = osc.Square(f, pulseWidth); break;
        case Wave::Saw: v = osc.Saw(f); break;
        }
        // A 3 ms ramp from zero, about 132 samples, avoids a click from waves that do not start at
        // zero, such as the triangle.
        const float attack = std::min(1.0f, t / 0.003f);
        out[i] = v * attack * std::exp2(-t / halfLife);
    }
    return out;
}

AudioBuffer UiOpen()
{
    std::vector<float> out;
    AddAt(out, 0.0f, Sweep(Wave::Sine, 480.0f, 900.0f, 0.11f, 0.08f), 0.8f);
    AddAt(out, 0.07f, RenderNote(Instrument::Bell, 88.0f, 0.05f, 3), 0.35f);
    AddAt(out, 0.07f, Sweep(Wave::Triangle, 1320.0f, 1320.0f, 0.16f, 0.04f), 0.3f);
    // The bell lasts 1.05 s and starts at 0.07 s, so this trims 1.12 s down to 0.32 s. The closing
    // fade in FinishMono smooths the cut, so the resize has to come first.
    out.resize(static_cast<std::size_t>(0.32f * Rate));
    return FinishMono(std::move(out), 0.7f);
}

AudioBuffer UiClose()
{
    std::vector<float> out;
    AddAt(out, 0.0f, Sweep(Wave::Sine, 860.0f, 420.0f, 0.13f, 0.07f), 0.8f);
    AddAt(out, 0.06f, RenderNote(Instrument::Marimba, 69.0f, 0.05f, 5), 0.35f);
    out.resize(static_cast<std::size_t>(0.28f * Rate));
    return FinishMono(std::move(out), 0.65f);
}

AudioBuffer UiClick()
{
    std::vector<float> out = Sweep(Wave::Sine, 1700.0f, 900.0f, 0.06f, 0.008f);
    AddAt(out, 0.0f, RenderDrum(Drum::Woodblock, 7), 0.4f);
    // The woodblock would run to 0.12 s; cutting at 0.07 s keeps the click short.
    out.resize(static_cast<std::size_t>(0.07f * Rate));
    return FinishMono(std::move(out), 0.6f);
}

AudioBuffer Coin()
{
    std::vector<float> out;
    AddAt(out, 0.0f, Sweep(Wave::Square, MidiToFrequency(83), MidiToFrequency(83), 0.07f, 0.2f, 0.25f), 0.5f);
    // Starts 5 ms before the first tone ends, so there is no gap between them. Note 88 is five
    // semitones above note 83, about 1319 Hz after 988 Hz.
    AddAt(out, 0.065f, Sweep(Wave::Square, MidiToFrequency(88), MidiToFrequency(88), 0.3f, 0.08f, 0.25f), 0.5f);
    AddAt(out, 0.065f, RenderNote(Instrument::Bell, 100.0f, 0.05f, 11), 0.15f);
    out.resize(static_cast<std::size_t>(0.45f * Rate));
    return FinishMono(std::move(out), 0.6f);
}

AudioBuffer Gem()
{
    std::vector<float> out;
    // A rising E major arpeggio, one note every 0.055 s; the bell tails overlap into a chord.
    const float notes[] = {88.0f, 92.0f, 95.0f, 100.0f};
    for (int i = 0; i < 4; ++i) {
        AddAt(out, 0.055f * static_cast<float>(i),
            RenderNote(Instrument::Bell, notes[i], 0.05f, 20u + static_cast<unsigned>(i)), 0.45f);
        AddAt(out, 0.055f * static_cast<float>(i),
            Sweep(Wave::Triangle, MidiToFrequency(notes[i]), MidiToFrequency(notes[i]), 0.2f, 0.05f), 0.25f);
    }
    out.resize(static_cast<std::size_t>(0.8f * Rate));
    return FinishMono(std::move(out), 0.65f);
}

AudioBuffer Jump()
{
    std::vector<float> out = Sweep(Wave::Square, 250.0f, 640.0f, 0.2f, 0.09f, 0.25f);
    // Rounds off the upper harmonics of the square. The filter remembers earlier samples, so the
    // loop must run in time order.
    Biquad soft(Biquad::Kind::LowPass, 3000.0f, 0.7f);
    for (float& v : out) {
        v = soft.Process(v);
    }
    // A square wave is loud for its peak; keep it level with the other effects.
    return FinishMono(std::move(out), 0.4f);
}

AudioBuffer Hit()
{
    std::vector<float> out;
    AddAt(out, 0.0f, RenderDrum(Drum::Kick, 31), 0.9f);
    std::vector<float> crunch(static_cast<std::size_t>(0.18f * Rate));
    Noise noise(32);
    Biquad tone(Biquad::Kind::LowPass, 2200.0f, 0.8f);
    for (std::size_t i = 0; i < crunch.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        crunch[i] = tone.Process(noise.Next()) * std::exp2(-t / 0.03f);
    }
    AddAt(out, 0.0f, crunch, 0.7f);
    AddAt(out, 0.02f, Sweep(Wave::Square, 330.0f, 110.0f, 0.3f, 0.1f, 0.4f), 0.3f);
    // No resize here: the 0.35 s kick is the longest layer, as the falling square ends at 0.32 s.
    return FinishMono(std::move(out), 0.75f);
}

AudioBuffer Health()
{
    std::vector<float> out;
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int i = 0; i < 4; ++i) {
        // Only the last note is held, for 0.3 s. Seeds 40 to 43 here and 44 to 47 below give every
        // layer its own noise.
        AddAt(out, 0.07f * static_cast<float>(i),
            RenderNote(Instrument::Flute, notes[i], i == 3 ? 0.3f : 0.09f, 40u + static_cast<unsigned>(i)), 0.5f);
        AddAt(out, 0.07f * static_cast<float>(i),
            RenderNote(Instrument::Marimba, notes[i], 0.05f, 44u + static_cast<unsigned>(i)), 0.35f);
    }
    return FinishMono(std::move(out), 0.65f);
}

AudioBuffer Shield()
{
    const float seconds = 0.7f;
    std::vector<float> out(static_cast<std::size_t>(seconds * Rate));
    Oscillator a;
    Oscillator b;
    Oscillator c;
    Biquad sweep(Biquad::Kind::BandPass, 400.0f, 3.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // The band climbs three octaves, from 400 to 3200 Hz. Set changes only the coefficients
        // and keeps the filter's history, so retuning on every sample does not restart it.
        sweep.Set(Biquad::Kind::BandPass, 400.0f * std::pow(8.0f, t / seconds), 3.0f);
        // The first two saws differ by 1.7 Hz and so beat slowly against each other; the third
        // lies about a fifth above.
        const float v = a.Saw(220.0f) + b.Saw(221.7f) + c.Saw(330.8f);
        const float env = std::min(1.0f, t / 0.05f) * (1.0f - t / seconds);
        out[i] = sweep.Process(v) * env;
    }
    AddAt(out, 0.45f, RenderNote(Instrument::Bell, 93.0f, 0.05f, 51), 0.3f);
    out.resize(static_cast<std::size_t>(1.0f * Rate));
    return FinishMono(std::move(out), 0.6f);
}

AudioBuffer Magnet()
{
    const float seconds = 0.6f;
    std::vector<float> out(static_cast<std::size_t>(seconds * Rate));
    Oscillator osc;
    Oscillator wobble;
    Biquad tone(Biquad::Kind::LowPass, 800.0f, 4.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float f = 200.0f * std::pow(1.6f, t / seconds);
        // Maps the sine from -1..1 to 0..1, so the cutoff swings between 700 and 2300 Hz eleven
        // times a second.
        tone.Set(Biquad::Kind::LowPass, 700.0f + 1600.0f * (0.5f + 0.5f * wobble.Sine(11.0f)), 4.0f);
        const float env = std::min(1.0f, t / 0.02f) * (1.0f - t / seconds);
        out[i] = tone.Process(osc.Saw(f)) * env;
    }
    return FinishMono(std::move(out), 0.6f);
}

AudioBuffer Finish()
{
    // The mix length is fixed and later sound is dropped. The pad ends last, at 0.36 + 0.9 + 0.6 =
    // 1.86 s, so its release fits in the 2 s.
    StereoMix mix(2.0f);
    const float step = 0.12f;
    const float fanfare[] = {67.0f, 72.0f, 76.0f};
    for (int i = 0; i < 3; ++i) {
        mix.Add(step * static_cast<float>(i), RenderNote(Instrument::Lead, fanfare[i], 0.1f, 60u), 0.5f, 0.0f, 0.2f);
        mix.Add(step * static_cast<float>(i), RenderDrum(Drum::Snare, 61u + static_cast<unsigned>(i)), 0.25f, 0.2f,
            0.2f);
    }
    const float hold = step * 3.0f;
    mix.Add(hold, RenderNote(Instrument::Lead, 79.0f, 0.9f, 63), 0.55f, 0.0f, 0.3f);
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) {
        // Splits the chord by pitch: 60 and 64 go left, 67 and 72 go right.
        mix.Add(hold, RenderNote(Instrument::Pad, note, 0.9f, 64), 0.25f, note > 65.0f ? 0.4f : -0.4f, 0.5f);
    }
    mix.Add(hold, RenderNote(Instrument::Bell, 91.0f, 0.1f, 65), 0.3f, 0.3f, 0.4f);
    mix.Add(hold, RenderDrum(Drum::Kick, 66), 0.6f, 0.0f, 0.0f);
    mix.Add(hold, RenderDrum(Drum::HatOpen, 67), 0.35f, -0.2f, 0.3f);
    AudioBuffer stereo = mix.Finish(0.35f, 0.75f);
    // Effects are mono: fold the mix down, keeping the reverb's width as depth.
    std::vector<float> mono(stereo.Frames());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = 0.5f * (stereo.samples[i * 2] + stereo.samples[i * 2 + 1]);
    }
    // Averaging the sides can lower the peak, so the folded signal is mastered again to reach
    // 0.75.
    return FinishMono(std::move(mono), 0.75f);
}

AudioBuffer Fail()
{
    std::vector<float> out;
    const float notes[] = {67.0f, 66.0f, 65.0f, 64.0f};
    const float lengths[] = {0.28f, 0.28f, 0.28f, 0.8f};
    float at = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float seconds = lengths[i];
        // The extra 0.05 s leaves room for the release after the note's nominal length.
        std::vector<float> voice(static_cast<std::size_t>((seconds + 0.05f) * Rate));
        Oscillator osc;
        Oscillator lfo;
        Biquad wah(Biquad::Kind::LowPass, 500.0f, 5.0f);
        for (std::size_t k = 0; k < voice.size(); ++k) {
            const float t = static_cast<float>(k) / Rate;
            // Only the long last note wavers, by up to 1.2 %, and the depth grows over its first
            // 0.2 s.
            const float vibrato = i == 3 ? 1.0f + 0.012f * lfo.Sine(6.0f) * std::min(1.0f, t / 0.2f) : 1.0f;
            // The filter opens and closes on each note: the muted-trumpet "wah".
            const float open = std::sin(Pi * std::min(1.0f, t / seconds));
            // The cutoff goes from 350 Hz up to 1850 Hz at mid-note and back; it stays at 350 Hz
            // through the release, where the sine argument is held at Pi.
            wah.Set(Biquad::Kind::LowPass, 350.0f + 1500.0f * open, 5.0f);
            const float env = std::min(1.0f, t / 0.02f) * (t < seconds ? 1.0f : std::exp2(-(t - seconds) / 0.01f));
            voice[k] = wah.Process(osc.Saw(MidiToFrequency(notes[i] - 12.0f) * vibrato)) * env;
        }
        AddAt(out, at, voice, 0.7f);
        // The next note enters 0.04 s after this one's nominal end. By then the release has halved
        // four times, to 1/16, so the 10 ms overlap is hardly heard.
        at += seconds + 0.04f;
    }
    return FinishMono(std::move(out), 0.7f);
}

} // namespace

// Holds the functions themselves, not their results, so building the list is cheap.
std::vector<SoundAsset> SoundEffects()
{
    return {
        {"AudioClips/UI_open.wav", UiOpen},
        {"AudioClips/UI_close.wav", UiClose},
        {"AudioClips/UI_click.wav", UiClick},
        {"AudioClips/SFX_coin.wav", Coin},
        {"AudioClips/SFX_gem.wav", Gem},
        {"AudioClips/SFX_jump.wav", Jump},
        {"AudioClips/SFX_hit.wav", Hit},
        {"AudioClips/SFX_health.wav", Health},
        {"AudioClips/SFX_shield.wav", Shield},
        {"AudioClips/SFX_magnet.wav", Magnet},
        {"AudioClips/SFX_finish.wav", Finish},
        {"AudioClips/SFX_fail.wav", Fail},
    };
}

} // namespace Tools::AssetGenerator
