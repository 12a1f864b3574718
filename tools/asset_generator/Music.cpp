/*
 * Composes the background music from short texts. Plans describes each clip by a chord string,
 * melody strings and the bars where parts enter; RenderClip places drums, bass, arpeggio, stabs
 * and pads bar by bar, then lays the melodies over the whole clip. MusicClips wraps every plan in
 * a callable, so audio is computed only when that is called, and MusicPlaylist puts the clips in
 * playing order under the names given in Plans. Positions are counted in quarter-note beats and
 * turned into seconds inside RenderClip, while melody texts count eighth notes.
 */
#include "asset_generator/Sounds.h"
#include "asset_generator/Synth.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Tools::AssetGenerator {

namespace {

struct Chord final {
    int root = 0; // pitch class, C = 0
    bool minor = false;

    // Semitones above the root: a minor chord has its third at 3, a major one at 4, and the fifth
    // is 7 in both.
    [[nodiscard]] std::array<int, 3> Tones() const noexcept { return {0, minor ? 3 : 4, 7}; }
};

// Semitones above C. Only capital letters are accepted; any other character throws, which is also
// how the parsers reject stray text.
int PitchClass(char letter)
{
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: throw std::invalid_argument(std::string("not a note letter: ") + letter);
    }
}

// "C G Am F": one chord per bar.
std::vector<Chord> ParseChords(std::string_view text)
{
    std::vector<Chord> chords;
    std::size_t at = 0;
    // A chord ends where its own characters end, so spaces only help the reader. The sharp must
    // come before the 'm': "F#m" gives root 6, minor.
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        Chord chord{PitchClass(text[at]), false};
        ++at;
        if (at < text.size() && text[at] == '#') {
            // Wraps so the root stays within 0 to 11, as B# is the same pitch class as C.
            chord.root = (chord.root + 1) % 12;
            ++at;
        }
        if (at < text.size() && text[at] == 'm') {
            chord.minor = true;
            ++at;
        }
        chords.push_back(chord);
    }
    return chords;
}

// Start and length are in quarter-note beats from the beginning of the clip; pitch is a MIDI note
// number.
struct Note final {
    float beat = 0.0f;
    float midi = 0.0f;
    float beats = 0.0f;
};

// "E5/2 G5/1 -/1 F#5/4": note (or "-" for a rest) and length in eighth notes.
std::vector<Note> ParseMelody(std::string_view text)
{
    std::vector<Note> notes;
    float beat = 0.0f;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // The last token has no space after it; find then returns npos, which min turns into the
        // end of the text.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end;
        const std::size_t slash = token.find('/');
        if (slash == std::string_view::npos || slash + 1 >= token.size()) {
            throw std::invalid_argument("melody token without a length: " + std::string(token));
        }
        // Lengths are whole eighths, halved into beats: "/3" lasts 1.5 beats. Text that does not
        // start with a number makes stoi throw.
        const float beats = static_cast<float>(std::stoi(std::string(token.substr(slash + 1)))) * 0.5f;
        const std::string_view pitch = token.substr(0, slash);
        if (pitch != "-") {
            int pc = PitchClass(pitch.front());
            std::size_t i = 1;
            if (i < pitch.size() && pitch[i] == '#') {
                // Not wrapped, unlike in ParseChords, because the octave is known here and the
                // carry is right: B#4 becomes 60 + 12 = 72, the same as C5.
                ++pc;
                ++i;
            }
            const int octave = std::stoi(std::string(pitch.substr(i)));
            // MIDI puts C4 at 60, hence octave + 1: E5 is 12 * 6 + 4 = 76.
            notes.push_back({beat, static_cast<float>(12 * (octave + 1) + pc), beats});
        }
        // Rests advance the position as well; they only add no note.
        beat += beats;
    }
    return notes;
}

enum class Groove { None, Light, Full, HalfTime, Bouncy };

struct DrumLine final {
    Drum drum;
    std::string_view steps; // 16 sixteenths per bar, 'x' hit, 'o' soft hit
    float gain;
    float pan;
    float send;
};

// Gives one bar of drums. The flag fillBar changes only the Full and Bouncy grooves.
std::vector<DrumLine> Pattern(Groove groove, bool fillBar)
{
    switch (groove) {
    case Groove::None: return {};
    case Groove::Light:
        return {{Drum::Kick, "x...............", 0.8f, 0.0f, 0.0f},
            {Drum::HatClosed, "x.o.x.o.x.o.x.o.", 0.16f, 0.3f, 0.05f},
            {Drum::Shaker, "oxoooxoooxoooxoo", 0.13f, -0.4f, 0.1f}};
    // In the fill bar the snare gains hits on steps 14 and 15, counted from 0, and the open hat
    // that normally sounds on step 14 falls silent to make room.
    case Groove::Full:
        return {{Drum::Kick, "x.....x.x.......", 0.9f, 0.0f, 0.0f},
            {Drum::Snare, fillBar ? "....x.......x.xx" : "....x.......x...", 0.5f, 0.05f, 0.2f},
            {Drum::Clap, "....x.......x...", 0.25f, -0.1f, 0.3f},
            {Drum::HatClosed, "x.x.x.x.x.x.x.xo", 0.2f, 0.3f, 0.05f},
            {Drum::HatOpen, fillBar ? "................" : "..............x.", 0.12f, 0.35f, 0.1f},
            {Drum::Shaker, "oooxoooxoooxooox", 0.1f, -0.4f, 0.1f}};
    case Groove::HalfTime:
        return {{Drum::Kick, "x.........x.....", 0.8f, 0.0f, 0.0f}, {Drum::Clap, "........x.......", 0.35f, 0.0f, 0.4f},
            {Drum::Shaker, "x.o.x.o.x.o.x.o.", 0.13f, -0.3f, 0.15f},
            {Drum::HatOpen, "..............x.", 0.1f, 0.3f, 0.2f}};
    case Groove::Bouncy:
        return {{Drum::Kick, "x.....x...x.....", 0.85f, 0.0f, 0.0f},
            {Drum::Clap, fillBar ? "....x.......x.x." : "....x.......x...", 0.4f, 0.0f, 0.3f},
            {Drum::Shaker, "x.ox.ox.x.ox.ox.", 0.14f, -0.35f, 0.1f},
            {Drum::Woodblock, ".......x.......x", 0.18f, 0.45f, 0.2f},
            {Drum::HatClosed, "..x...x...x...x.", 0.14f, 0.3f, 0.05f}};
    }
    // Reached only by a value outside the enumerators, as every case above returns.
    return {};
}

// One voice playing a melody text. transpose is in semitones, so 12 doubles the tune an octave
// higher.
struct Layer final {
    std::string_view melody{};
    Instrument instrument = Instrument::Marimba;
    float gain = 0.4f;
    float pan = 0.0f;
    float send = 0.25f;
    float transpose = 0.0f;
};

// Bars count from 0, and a negative start switches a part off. grooveFrom differs: it chooses
// between two grooves and does not silence the drums. The string_view members own nothing, so they
// must point at text that outlives the plan, as the literals and constants used here do.
struct ClipPlan final {
    std::string_view name{};
    float bpm = 120.0f;
    std::string_view chords{};
    std::vector<Layer> melodies{};
    int arpFrom = 0; // bar where the plucked arpeggio joins; -1 for none
    int bassFrom = 0; // -1 for none
    int stabsFrom = -1; // off-beat chord stabs
    int padFrom = -1; // held pad chords
    bool longBass = false;
    Groove groove = Groove::Full;
    int grooveFrom = 0; // bars before it play the light groove
    Instrument stabInstrument = Instrument::Pluck;
};

// Numbers chord tones upwards without end: 0 to 2 are the triad, 3 is the root an octave higher.
// For Am, tone 4 from base 60 gives 60 + 9 + 3 + 12 = 84. tone must not be negative, or the index
// falls outside the triad.
float ChordNote(const Chord& chord, int tone, int baseOctaveMidi)
{
    const int degree = tone % 3;
    const int octaves = tone / 3;
    return static_cast<float>(
        baseOctaveMidi + chord.root + chord.Tones()[static_cast<std::size_t>(degree)] + 12 * octaves);
}

AudioBuffer RenderClip(const ClipPlan& plan)
{
    const std::vector<Chord> chords = ParseChords(plan.chords);
    // Seconds per quarter note. Every bar has four, so eight bars at 124 bpm last about 15.5
    // seconds.
    const float beat = 60.0f / plan.bpm;
    const int bars = static_cast<int>(chords.size());
    StereoMix mix(static_cast<float>(bars) * 4.0f * beat);
    // Seeded from the plan itself and not from a clock, so rendering the same plan again repeats
    // the same small loudness changes.
    Noise humanise(static_cast<std::uint32_t>(plan.name.size() * 7919u + static_cast<std::size_t>(plan.bpm)));
    // Every call takes the next random number, so adding or removing one note shifts the loudness
    // of those that come after it.
    auto velocity = [&](float base) { return base * (0.9f + 0.1f * humanise.Next()); };
    // Counts up with every drum hit and note, across all parts. Reordering the blocks below
    // therefore gives the sounds after them other seeds.
    std::uint32_t seed = 1;

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const float barStart = static_cast<float>(bar) * 4.0f * beat;
        // Requests the drum fill, which leads from the end of this clip into the next.
        const bool lastBar = bar == bars - 1;

        const Groove groove = bar >= plan.grooveFrom ? plan.groove : Groove::Light;
        for (const DrumLine& line : Pattern(groove, lastBar)) {
            for (std::size_t step = 0; step < line.steps.size(); ++step) {
                const char hit = line.steps[step];
                if (hit == '.') {
                    continue;
                }
                // Soft hits play at 55 percent: a line with gain 0.2 drops to 0.11 before the
                // random variation.
                const float gain = velocity(hit == 'x' ? line.gain : line.gain * 0.55f);
                // A step is a quarter of a beat, so step 6 falls at beat 1.5.
                mix.Add(barStart + static_cast<float>(step) * beat * 0.25f, RenderDrum(line.drum, seed++), gain,
                    line.pan, line.send);
            }
        }

        // The shift by 8 makes E the lowest root: E gives 40 + 0, C gives 40 + 8 = 48, and D#
        // gives 40 + 11 = 51. The bass line thus stays within one octave whatever the chord.
        if (plan.bassFrom >= 0 && bar >= plan.bassFrom) {
            // Roots between E2 and D#3: low enough to carry the harmony, high enough for a phone speaker.
            const float root = static_cast<float>(40 + (chord.root + 8) % 12);
            // One held note per bar, released 0.4 beats before the next so that roots do not run
            // together. It has a fixed gain, without random variation.
            if (plan.longBass) {
                mix.Add(barStart, RenderNote(Instrument::Bass, root, 3.6f * beat, seed++), 0.5f, 0.0f, 0.0f);
            } else {
                // Root, a push on the "and" of two, the fifth, and an octave hop into the next bar.
                const std::array<std::array<float, 3>, 5> figure{{{0.0f, 0.0f, 1.4f}, {1.5f, 0.0f, 0.4f},
                    {2.0f, 7.0f, 0.9f}, {3.0f, 12.0f, 0.4f}, {3.5f, 7.0f, 0.4f}}};
                // Each entry holds the start in beats, the semitones above the root and the length
                // in beats.
                for (const auto& [at, interval, length] : figure) {
                    mix.Add(barStart + at * beat, RenderNote(Instrument::Bass, root + interval, length * beat, seed++),
                        velocity(0.55f), 0.0f, 0.0f);
                }
            }
        }

        if (plan.arpFrom >= 0 && bar >= plan.arpFrom) {
            // Climbs five chord tones and comes back in eighth notes. Over a C chord that is 60,
            // 64, 67, 72, 76, 72, 67, 64. Ending on tone 1 lets the next bar start on its root
            // without a repeated note.
            constexpr std::array<int, 8> shape{0, 1, 2, 3, 4, 3, 2, 1};
            for (std::size_t i = 0; i < shape.size(); ++i) {
                // Alternate notes go to opposite sides, which spreads the pattern around the
                // melody.
                const float pan = (i % 2 == 0) ? -0.4f : 0.4f;
                mix.Add(barStart + static_cast<float>(i) * beat * 0.5f,
                    RenderNote(Instrument::Pluck, ChordNote(chord, shape[i], 60), beat * 0.45f, seed++),
                    velocity(0.22f), pan, 0.3f);
            }
        }

        // Plays on the second half of every beat. Tones 1 to 3 leave out the low root, which the
        // bass already carries: a C chord becomes 64, 67, 72. The three notes are panned at -0.15,
        // 0 and 0.15.
        if (plan.stabsFrom >= 0 && bar >= plan.stabsFrom) {
            for (int b = 0; b < 4; ++b) {
                for (int tone = 1; tone <= 3; ++tone) {
                    mix.Add(barStart + (static_cast<float>(b) + 0.5f) * beat,
                        RenderNote(plan.stabInstrument, ChordNote(chord, tone, 60), beat * 0.25f, seed++),
                        velocity(0.11f), 0.15f * static_cast<float>(tone - 2), 0.25f);
                }
            }
        }

        // Holds the triad for 3.8 of the bar's 4 beats, its notes panned at -0.5, 0 and 0.5. The
        // low fixed gain keeps it behind the other parts.
        if (plan.padFrom >= 0 && bar >= plan.padFrom) {
            for (int tone = 0; tone < 3; ++tone) {
                mix.Add(barStart, RenderNote(Instrument::Pad, ChordNote(chord, tone, 60), 3.8f * beat, seed++), 0.13f,
                    -0.5f + 0.5f * static_cast<float>(tone), 0.5f);
            }
        }
    }

    // Melodies run from the start of the clip and take no notice of the bar loop, so their lengths
    // must add up to the chords' bars at 8 eighths each: 64 for eight chords.
    for (const Layer& layer : plan.melodies) {
        for (const Note& note : ParseMelody(layer.melody)) {
            // Sounding for 92 percent of the written length leaves a small gap, so repeated notes
            // are heard as separate ones.
            mix.Add(note.beat * beat,
                RenderNote(layer.instrument, note.midi + layer.transpose, note.beats * beat * 0.92f, seed++),
                velocity(layer.gain), layer.pan, layer.send);
        }
    }
    return mix.Finish(0.3f, 0.8f);
}

// Melodies, eight bars each, in eighth notes.
constexpr std::string_view SunnyA =
    "E5/2 G5/1 E5/1 C5/2 D5/1 E5/1  D5/2 B4/1 D5/1 G5/3 -/1  C5/1 E5/1 A5/2 G5/1 E5/1 C5/2  A4/2 C5/1 F5/1 E5/2 D5/2 "
    "E5/2 G5/1 E5/1 C6/2 B5/1 A5/1  G5/2 D5/1 G5/1 B5/3 -/1  A5/1 G5/1 E5/1 C5/1 D5/2 E5/2  F5/1 E5/1 D5/1 C5/1 C5/4";
// The double spaces mark bar lines for the reader; ParseMelody skips them like any other space.
constexpr std::string_view SunnyB = "A5/3 G5/1 F5/2 E5/2  D5/2 G5/2 B4/2 D5/2  E5/3 D5/1 E5/2 G5/2  A5/4 -/2 C6/1 B5/1 "
                                    "A5/3 G5/1 F5/2 A5/2  G5/2 F5/1 E5/1 D5/2 B4/2  C5/2 E5/2 G5/2 C6/2  C6/4 -/4";
constexpr std::string_view SunnyBridge =
    "A5/4 E5/4  F5/4 C5/4  E5/4 G5/4  D5/6 -/2  C6/4 B5/2 A5/2  A5/4 F5/4  G5/4 E5/2 C5/2  D5/4 B4/2 D5/2";
// Four bars of rest, 32 eighths, followed by the first four bars of SunnyA. The intro's bass and
// full groove enter at bar 4, together with this tune; move one and the others must follow.
constexpr std::string_view SunnyTeaser =
    "-/32 E5/2 G5/1 E5/1 C5/2 D5/1 E5/1  D5/2 B4/1 D5/1 G5/3 -/1  C5/1 E5/1 A5/2 G5/1 E5/1 C5/2  A4/2 C5/1 F5/1 E5/2 D5/2";

constexpr std::string_view BlossomA =
    "B4/1 D5/1 E5/2 D5/2 B4/1 A4/1  G4/2 A4/1 B4/1 E5/4  E5/1 G5/1 E5/1 D5/1 B4/2 A4/2  A4/2 B4/1 D5/1 A4/4 "
    "B4/1 D5/1 G5/2 E5/2 D5/1 E5/1  G5/2 E5/1 D5/1 B4/4  A4/1 B4/1 D5/1 E5/1 D5/2 B4/2  A4/2 D5/2 G4/4";
constexpr std::string_view BlossomB = "E5/3 D5/1 E5/2 G5/2  A5/3 G5/1 F#5/2 D5/2  D5/2 F#5/2 B5/4  G5/3 F#5/1 E5/4 "
                                      "E5/2 G5/2 C6/2 B5/2  A5/2 F#5/2 D5/2 A5/2  B5/3 A5/1 G5/2 D5/2  G5/6 -/2";
constexpr std::string_view BlossomBridge =
    "E5/4 B4/4  C5/4 E5/4  D5/4 B4/4  A4/6 -/2  G5/4 E5/4  E5/4 G5/4  B5/4 G5/2 D5/2  F#5/4 A5/4";
// Built like SunnyTeaser: four silent bars, then the opening four bars of BlossomA.
constexpr std::string_view BlossomTeaser =
    "-/32 B4/1 D5/1 E5/2 D5/2 B4/1 A4/1  G4/2 A4/1 B4/1 E5/4  E5/1 G5/1 E5/1 D5/1 B4/2 A4/2  A4/2 B4/1 D5/1 A4/4";

std::vector<ClipPlan> Plans()
{
    // Track 1, "sunny": bright C major at a brisk running pace.
    const ClipPlan sunny{.bpm = 124.0f};
    // Track 2, "blossom": a relaxed G major stroll with plucked strings and a flute.
    const ClipPlan blossom{.bpm = 100.0f, .groove = Groove::Bouncy, .stabInstrument = Instrument::Marimba};
    // Works on its own copy of the base plan, so sunny and blossom stay as declared and no setting
    // made for one clip leaks into the next.
    auto clip = [](ClipPlan plan, std::string_view name, std::string_view chords, std::vector<Layer> melodies) {
        plan.name = name;
        plan.chords = chords;
        plan.melodies = std::move(melodies);
        return plan;
    };
    std::vector<ClipPlan> plans;
    ClipPlan plan = clip(sunny, "track1_intro", "C G Am F C G Am F",
        {{.melody = SunnyTeaser, .gain = 0.5f, .pan = 0.1f}});
    // Bar 4 is the fifth bar. Until then the arpeggio plays over the light groove alone.
    plan.bassFrom = 4;
    plan.grooveFrom = 4;
    plans.push_back(plan);
    // The same tune twice: the default marimba leads and a quiet bell doubles it an octave higher
    // from the other side.
    plan = clip(sunny, "track1_loopA", "C G Am F C G Am F",
        {{.melody = SunnyA, .gain = 0.55f, .pan = 0.1f},
            {.melody = SunnyA,
                .instrument = Instrument::Bell,
                .gain = 0.12f,
                .pan = -0.3f,
                .send = 0.4f,
                .transpose = 12.0f}});
    plan.stabsFrom = 0;
    plans.push_back(plan);
    // Here the lead plays the tune, and the marimba doubles it an octave lower.
    plan = clip(sunny, "track1_loopB", "F G Em Am F G C C",
        {{.melody = SunnyB, .instrument = Instrument::Lead, .gain = 0.4f, .send = 0.3f},
            {.melody = SunnyB, .gain = 0.25f, .pan = 0.3f, .send = 0.2f, .transpose = -12.0f}});
    plan.stabsFrom = 0;
    // The pad enters halfway, so the second four bars sound fuller than the first.
    plan.padFrom = 4;
    plans.push_back(plan);
    // Calmer than the loops: held pad and long bass notes from the start, drums at half-time, and
    // the arpeggio only from bar 2.
    plan = clip(sunny, "track1_bridge", "Am F C G Am F C G",
        {{.melody = SunnyBridge, .instrument = Instrument::Bell, .send = 0.45f}});
    plan.arpFrom = 2;
    plan.padFrom = 0;
    plan.longBass = true;
    plan.groove = Groove::HalfTime;
    plans.push_back(plan);

    plan = clip(blossom, "track2_intro", "G C G D G C G D",
        {{.melody = BlossomTeaser, .instrument = Instrument::Pluck, .gain = 0.6f, .pan = 0.1f, .send = 0.3f}});
    plan.bassFrom = 4;
    plan.grooveFrom = 4;
    plans.push_back(plan);
    // As in the first track's loop, but the doubling voice is a flute an octave above the plucked
    // strings.
    plan = clip(blossom, "track2_loopA", "G Em C D G Em C D",
        {{.melody = BlossomA, .instrument = Instrument::Pluck, .gain = 0.65f, .pan = 0.1f, .send = 0.3f},
            {.melody = BlossomA,
                .instrument = Instrument::Flute,
                .gain = 0.15f,
                .pan = -0.25f,
                .send = 0.35f,
                .transpose = 12.0f}});
    plan.stabsFrom = 0;
    plans.push_back(plan);
    plan = clip(blossom, "track2_loopB", "C D Bm Em C D G G",
        {{.melody = BlossomB, .instrument = Instrument::Flute, .gain = 0.5f, .send = 0.35f}});
    plan.padFrom = 0;
    plans.push_back(plan);
    // Sets no instrument, so the melody falls back to the marimba, the default in Layer.
    plan = clip(blossom, "track2_bridge", "Em C G D Em C G D",
        {{.melody = BlossomBridge, .gain = 0.55f, .send = 0.35f}});
    plan.padFrom = 2;
    plan.longBass = true;
    plan.groove = Groove::HalfTime;
    plans.push_back(plan);
    return plans;
}

} // namespace

std::vector<SoundAsset> MusicClips()
{
    std::vector<SoundAsset> clips;
    for (const ClipPlan& plan : Plans()) {
        // The callable keeps its own copy of the plan, since the vector from Plans is gone once
        // the loop ends. A capture by reference would dangle when the clip is rendered later.
        clips.push_back({"Music/" + std::string(plan.name) + ".ogg", [plan] { return RenderClip(plan); }});
    }
    return clips;
}

// One inner list per track, naming clips without folder or extension. Each track plays its intro
// once, then loop A, loop B, bridge and both loops again, so eight rendered clips fill twelve
// places. Renaming a clip in Plans means renaming it here as well.
std::vector<std::vector<std::string>> MusicPlaylist()
{
    return {
        {"track1_intro", "track1_loopA", "track1_loopB", "track1_bridge", "track1_loopA", "track1_loopB"},
        {"track2_intro", "track2_loopA", "track2_loopB", "track2_bridge", "track2_loopA", "track2_loopB"},
    };
}

} // namespace Tools::AssetGenerator
