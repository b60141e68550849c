// The three tracks as data: chords, form, patterns, sounds and levels. Each runs over a minute
// and a half before it comes round, in sections, so the loop is not heard in a level.
#include "content/music_score.h"

namespace content::gen::score {
namespace {

// music1, the missions: A minor, steady and hopeful; arpeggios over a warm pad, a tune in two
// verses with a quiet bell bridge between them. 40 bars at 100 bpm: 96 s.
Track missions() {
    // A tune is written to fill its section exactly: 8 bars of four beats need 32. The first bar
    // is 1.5 + 0.5 + 1 + 1 = 4, and each of the two string pieces adds up to 16. When one length
    // changes, another has to give the beats back, or the notes after it slide off their bars.
    const char* verse =
        "E5:1.5 D5:0.5 C5:1 A4:1 C5:1 D5:1 E5:1 C5:1 G5:1.5 E5:0.5 D5:1 C5:1 D5:2 B4:1 G4:1 "
        "A4:0.5 C5:0.5 E5:1 A5:1.5 G5:0.5 F5:1 E5:1 D5:1 C5:1 D5:1.5 E5:0.5 D5:1 B4:1 G#4:1.5 A4:0.5 B4:2";
    // Again 32 beats for 8 bars; the closing A5:4 holds through the whole eighth bar.
    const char* lift =
        "A5:1 C6:1 E6:1.5 D6:0.5 C6:1 B5:1 A5:2 F5:1 A5:1 C6:1.5 B5:0.5 A5:1 G5:1 E5:2 "
        "A5:1 B5:1 C6:1 E6:1 F6:1.5 E6:0.5 D6:1 C6:1 B5:1 C6:0.5 B5:0.5 A5:1 G#5:1 A5:4";
    // One bell note in two bars (2 + 6 beats) over the first four bars, then one in each bar (2 +
    // 2), 32 beats in all.
    const char* call = "A5:2 r:6 G5:2 r:6 A5:2 r:2 C6:2 r:2 B5:2 r:2 G#5:2 r:2";
    // The parts shared by the full sections. Snare, lead and bells are left out so that a section
    // can add them with |; the last section takes the keys away with & ~kKeys.
    const std::uint32_t groove = kPads | kArp | kKeys | kBass | kKick | kHats;
    // Designated initialisers must follow the order of the struct's fields, and a field left out
    // keeps its default, as energy does at 1 in most sections here. The arpeggio codes hold octave
    // and tone: on the chord {57, 60, 64}, 10 is 57 + 12 = 69 and 20 is 57 + 24 = 81. Its eight
    // notes of 0.25 beat take two beats, so it goes round twice a bar. Forty bars are five rounds
    // of the eight chords, so the form ends where the chords do.
    return {
        .name = "music1",
        .bpm = 100,
        .chords = {{45, {57, 60, 64}},
                   {41, {57, 60, 65}},
                   {48, {55, 60, 64}},
                   {43, {55, 59, 62}},
                   {45, {57, 60, 64}},
                   {41, {57, 60, 65}},
                   {43, {55, 59, 62}},
                   {40, {56, 59, 64}}},
        .form = {{.bars = 4, .parts = kPads | kArp | kKeys | kHats | kBells, .bells = "A5:2 r:6 G5:2 r:6"},
                 {.bars = 8, .parts = groove | kBells, .bells = call},
                 {.bars = 8, .parts = groove | kSnare | kLead, .lead = verse},
                 {.bars = 4, .parts = kPads | kKeys | kBells, .bells = "E6:1 C6:1 A5:2 r:4 D6:1 B5:1 G5:2 r:4"},
                 {.bars = 8, .parts = groove | kSnare | kLead, .lead = lift},
                 {.bars = 8, .parts = groove & ~kKeys, .energy = 0.8f}},
        .patterns = {.kick = "x.......x.x.....",
                     .snare = "....x.......x...",
                     .hats = "x.o.x.o.x.o.x.o.",
                     .bass = "x-.x-.x.x-.x-.8.",
                     .keys = "..x...x...x..x..",
                     .arp = {10, 11, 12, 20, 12, 11, 10, 1}},
        .sound = {.padCutoff = 1600,
                  .arpDecay = 0.22f,
                  .bassBright = 1.2f,
                  .snareTone = 190,
                  .leadSaw = 0.25f,
                  .bellDecay = 1.2f},
        .levels = {.pad = 0.06f,
                   .arp = 0.05f,
                   .keys = 0.06f,
                   .bass = 0.15f,
                   .kick = 0.3f,
                   .snare = 0.28f,
                   .hats = 0.06f,
                   .lead = 0.11f,
                   .bells = 0.08f},
        .mastering = {.echoBeats = 0.75f, .echoFeedback = 0.35f, .roomSize = 0.8f, .wet = 0.35f},
        .level = 1.0f,
    };
}

// music2, the second mode: D lydian, slow and dreamy; bell arpeggios, long pads, a soft pulse
// and rim, a tune that floats. 32 bars at 80 bpm: 96 s.
Track dream() {
    // Each of the two pieces is 16 beats, four bars; the rest at the end counts towards the 32
    // beats of the 8-bar section.
    const char* tune =
        "F#5:2 A5:1 C#6:1 B5:2 G#5:2 F#5:1 D5:1 B4:2 D5:1 F#5:1 A5:2 "
        "E5:1 F#5:1 A5:2 G#5:2 B5:1 E6:1 D6:2 C#6:1 A5:1 B5:3 r:1";
    // Mostly long notes, still 32 beats: the first bar is 3 + 1, and F#5:4 and E5:4 each fill a
    // bar.
    const char* answer = "A5:3 B5:1 C#6:2 A5:2 G#5:3 E5:1 F#5:4 D6:3 C#6:1 B5:2 A5:2 G#5:2 B5:2 E5:4";
    // Unlike the groove of music1 this set already holds the snare, but not the keys, which only
    // the quieter sections and the last one add.
    const std::uint32_t pulse = kPads | kArp | kBass | kKick | kHats | kSnare;
    // The arpeggio code 13 means the fourth chord tone an octave up, so every chord here needs
    // four tones; on {57, 61, 66, 69} it gives 69 + 12 = 81. Eight notes of 0.5 beat make one
    // round a bar. A beat at 80 bpm is 0.75 s, so the echo of 1.5 beats comes 1.125 s later and
    // moves with the tempo.
    return {
        .name = "music2",
        .bpm = 80,
        .chords = {{38, {57, 61, 66, 69}}, {38, {56, 59, 64, 68}}, {47, {54, 57, 62, 66}}, {43, {54, 59, 62, 66}}},
        .form = {{.bars = 4, .parts = kPads | kArp | kKeys | kHats, .energy = 0.9f},
                 {.bars = 8, .parts = pulse},
                 {.bars = 8, .parts = pulse | kLead, .lead = tune},
                 {.bars = 4, .parts = kPads | kKeys | kBells, .bells = "C#6:2 A5:2 F#5:4 E6:2 C#6:2 B5:4"},
                 {.bars = 8, .parts = pulse | kKeys | kLead, .lead = answer}},
        .patterns = {.kick = "x.........x.....",
                     .snare = "........x.......",
                     .hats = "o.x.o.x.o.x.o.x.",
                     .bass = "x-------..5-----",
                     .keys = "....x.......x...",
                     .arp = {10, 11, 12, 13, 12, 13, 11, 12},
                     .arpStep = 0.5f},
        .sound = {.padCutoff = 1200,
                  .arpDecay = 0.7f,
                  .arpBell = true,
                  .bassBright = 0.8f,
                  .kickPunch = 0.6f,
                  .snareTone = 420,
                  .leadSaw = 0.1f,
                  .bellDecay = 1.4f},
        .levels = {.pad = 0.06f,
                   .arp = 0.06f,
                   .keys = 0.06f,
                   .bass = 0.17f,
                   .kick = 0.28f,
                   .snare = 0.18f,
                   .hats = 0.05f,
                   .lead = 0.1f,
                   .bells = 0.08f},
        .mastering = {.echoBeats = 1.5f, .echoFeedback = 0.45f, .roomSize = 0.86f, .wet = 0.5f},
        .level = 0.9f,
    };
}

// music3, the endless run: E minor, driving; four on the floor, octave bass, a saw riff and a
// hook, a breakdown in the middle. 52 bars at 128 bpm: 97.5 s.
Track run() {
    // Four bars written out twice, one pass for each round of the four chords: 16 + 16 = 32 beats.
    // A change in the first half has to be repeated in the second if the two are to stay alike.
    const char* riff =
        "E5:0.5 G5:0.5 B5:0.5 G5:0.5 E5:0.5 D5:0.5 E5:1 E5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:0.5 G5:0.5 B5:1 "
        "D5:0.5 G5:0.5 B5:0.5 D6:0.5 B5:0.5 G5:0.5 A5:1 F#5:0.5 A5:0.5 D6:0.5 A5:0.5 F#5:1 A5:1 "
        "E5:0.5 G5:0.5 B5:0.5 G5:0.5 E5:0.5 D5:0.5 E5:1 E5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:0.5 G5:0.5 B5:1 "
        "D5:0.5 G5:0.5 B5:0.5 D6:0.5 B5:0.5 G5:0.5 A5:1 F#5:0.5 A5:0.5 D6:0.5 A5:0.5 F#5:1 A5:1";
    // Both halves open with the same three notes and part in the seventh bar; 32 beats, the last
    // four on one B5.
    const char* hook =
        "B5:2 A5:1 G5:1 G5:2 E5:2 D6:2 B5:1 G5:1 A5:3 F#5:1 B5:2 A5:1 G5:1 G5:2 E5:2 D6:2 E6:1 D6:1 B5:4";
    // The full band without keys, lead and bells. Sections that want no snare spell out their
    // parts instead of starting from this set.
    const std::uint32_t drive = kPads | kArp | kBass | kKick | kHats | kSnare;
    // The arpeggio has six notes of 0.25 beat, 1.5 beats a round, which does not divide a
    // four-beat bar, so its accents fall across the beat. The chords have three tones, so the last
    // digit of a code may only be 0, 1 or 2. The seven sections make 52 bars, thirteen rounds of
    // the four chords.
    return {
        .name = "music3",
        .bpm = 128,
        .chords = {{40, {55, 59, 64}}, {36, {55, 60, 64}}, {43, {55, 59, 62}}, {38, {54, 57, 62}}},
        .form = {{.bars = 4, .parts = kPads | kArp | kKeys | kHats},
                 {.bars = 8, .parts = kPads | kArp | kBass | kKick | kHats},
                 {.bars = 8, .parts = drive | kLead, .lead = riff},
                 {.bars = 8,
                  .parts = kPads | kArp | kKeys | kBells,
                  .bells = "B5:4 G5:4 C6:4 A5:4 B5:4 G5:4 D6:4 F#5:4",
                  .energy = 0.8f},
                 {.bars = 8, .parts = drive | kKeys | kLead, .lead = hook},
                 {.bars = 8, .parts = drive | kLead, .lead = riff},
                 {.bars = 8, .parts = kArp | kBass | kKick | kHats, .energy = 0.8f}},
        .patterns = {.kick = "x...x...x...x...",
                     .snare = "....x.......x...",
                     .hats = "xoOoxoOoxoOoxoOo",
                     .bass = "x-8-x-8-x-8-x-8-",
                     .keys = "x..x..x...x..x..",
                     .arp = {10, 11, 12, 20, 21, 22}},
        .sound = {.padCutoff = 1600,
                  .arpDecay = 0.12f,
                  .arpSaw = true,
                  .bassBright = 1.4f,
                  .kickPunch = 1.2f,
                  .clap = true,
                  .leadSaw = 0.55f,
                  .bellDecay = 1.0f},
        .levels = {.pad = 0.06f,
                   .arp = 0.045f,
                   .keys = 0.05f,
                   .bass = 0.11f,
                   .kick = 0.22f,
                   .snare = 0.3f,
                   .hats = 0.05f,
                   .lead = 0.09f,
                   .bells = 0.07f},
        .mastering = {.echoBeats = 0.75f, .echoFeedback = 0.3f, .roomSize = 0.78f, .wet = 0.3f},
        .level = 1.15f,
    };
}

}  // namespace

// The first call builds the three tracks and later calls return the same vector; C++ runs the
// initialisation of a local static once even when several threads arrive together. The tracks
// stand in the order music1, music2, music3.
const std::vector<Track>& tracks() {
    // Never destroyed: music may still be in the making on a worker thread while the game exits.
    static const std::vector<Track>& all = *new std::vector<Track>{missions(), dream(), run()};
    return all;
}

}  // namespace content::gen::score
