#pragma once
// Music as data: what the sequencer (content/music.cpp) reads to play a track. A track is a
// chord a bar, going round, and a form: sections that say which parts play and what tune the lead
// and the bells play over them. Every part plays its pattern, sixteen steps a bar.
#include <cstdint>
#include <vector>

namespace content::gen::score {

// The parts of the band, as bits of a section's `parts`.
enum Part : std::uint32_t {
    kPads = 1 << 0,  // sustained chord, spread across the stereo field
    kArp = 1 << 1,   // plucked arpeggio, notes bouncing left and right, echoed
    kKeys = 1 << 2,  // electric-piano chord stabs in the middle register
    kBass = 1 << 3,
    kKick = 1 << 4,
    kSnare = 1 << 5,  // snare or clap, in the room
    kHats = 1 << 6,
    kLead = 1 << 7,   // the section's tune
    kBells = 1 << 8,  // the section's bell line
};

struct Chord {
    float root;                // midi note of the bass
    std::vector<float> tones;  // the voicing, midi, low to high
};

struct Section {
    int bars;
    std::uint32_t parts;
    const char* lead = nullptr;   // "E5:1.5 D5:0.5 r:1": note and octave, length in beats; r rests
    const char* bells = nullptr;  // the same notation
    float energy = 1;             // drums and arpeggio a little softer below 1
};

// A pattern is 16 characters, one a sixteenth: '.' rests, 'x' plays, 'o' plays softly; the bass
// also takes '8' (an octave up) and '5' (the fifth), and '-' holds its note on; the hats take 'O'
// (open).
struct Patterns {
    const char* kick = "x.......x.......";
    const char* snare = "....x.......x...";
    const char* hats = "x.x.x.x.x.x.x.x.";
    const char* bass = "x-.x-.x.x-.x-.8.";
    const char* keys = "..x...x...x...x.";
    std::vector<int> arp = {0, 1, 2, 10};  // chord tones, +10 for each octave up
    float arpStep = 0.25f;                 // beats a note
};

struct Sound {
    float padCutoff = 1400;  // Hz
    float arpDecay = 0.22f;  // seconds
    bool arpSaw = false;     // a saw pluck (else square)
    bool arpBell = false;    // bells instead of a pluck
    float bassBright = 1;    // the bass filter's opening
    float kickPunch = 1;
    bool clap = false;      // a clap instead of the snare
    float snareTone = 190;  // Hz
    float leadSaw = 0.25f;  // share of saw in the lead (else triangle)
    float bellDecay = 0.8f;
};

struct Levels {
    float pad = 0.06f, arp = 0.05f, keys = 0.04f, bass = 0.22f, kick = 0.4f, snare = 0.25f, hats = 0.05f, lead = 0.1f,
          bells = 0.07f;
};

// The room and the echo over the track.
struct Mastering {
    float echoBeats, echoFeedback, roomSize, wet;
};

struct Track {
    const char* name;
    float bpm;
    std::vector<Chord> chords;  // one a bar, round and round
    std::vector<Section> form;  // in order; the last runs into the first
    Patterns patterns;
    Sound sound;
    Levels levels;
    Mastering mastering;
    // The sample peak the mixed track is scaled to before the limiter: set from the track's
    // measured loudness (tests/content/loudness_test.cpp).
    float level = 0.9f;
};

// The three tracks: music1 (the missions), music2 (the second mode), music3 (the endless run).
const std::vector<Track>& tracks();

}  // namespace content::gen::score
