// The three menu/game music loops, from a small sequencer: chords, arpeggios, bass, lead,
// drums, a delay and a reverb. Every note, echo and reverb tail wraps around the loop point,
// so the last sample runs straight into the first.
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <string>
#include <string_view>
#include <vector>

#include "content/generate.h"
#include "content/synth.h"

namespace content::gen {
namespace {

using namespace synth;

constexpr int kRate = 22050;
constexpr float kDt = 1.0f / float(kRate);

// Rendered notes, kept by instrument and parameters: a loop repeats the same notes many times,
// so each distinct one is synthesised once and then mixed in wherever it sounds.
struct Voices {
    using Key = std::tuple<int, float, float, float, float, float>;
    std::map<Key, std::vector<float>> cache;
    template <class Render>
    const std::vector<float>& get(const Key& key, Render render) {
        auto it = cache.find(key);
        if (it == cache.end()) {
            std::vector<float> v;
            render(v);
            it = cache.emplace(key, std::move(v)).first;
        }
        return it->second;
    }
};

// A buffer the length of the loop; writes past the end land at the start.
// A bus that is not part of the stem being rendered has no buffer, and every note sent to it is
// skipped before it is synthesised.
struct Loop {
    std::vector<float> s;
    Voices* voices;
    Loop(std::size_t n, Voices* v, bool on) : s(on ? n : 0, 0.0f), voices(v) {}
    bool on() const { return !s.empty(); }
    void mix(std::size_t start, const std::vector<float>& v, float gain) {
        if (!on()) return;
        // Straight runs (so the compiler can vectorise), splitting where the loop wraps.
        std::size_t at = start % s.size(), done = 0;
        while (done < v.size()) {
            const std::size_t run = std::min(v.size() - done, s.size() - at);
            float* d = s.data() + at;
            const float* x = v.data() + done;
            for (std::size_t j = 0; j < run; ++j) d[j] += gain * x[j];
            done += run;
            at = 0;
        }
    }
};

struct Song {
    float bpm;
    int bars;
    std::size_t length() const { return std::size_t(std::lround(double(bars) * 4.0 * 60.0 / double(bpm) * kRate)); }
    std::size_t at(float beat) const { return std::size_t(std::lround(double(beat) * 60.0 / double(bpm) * kRate)); }
    float seconds(float beats) const { return beats * 60.0f / bpm; }
};

// --- instruments -------------------------------------------------------------------------

enum Instrument { kPad, kPluck, kBell, kBass, kLead };

// Warm pad: two detuned saws and a soft sub, slow attack and release, low-passed. It holds
// nothing above its cutoff, so it is synthesised at half rate and interpolated up.
void pad(Loop& out, const Song& song, float beat, float beats, float note, float gain, float cutoff = 1400) {
    if (!out.on()) return;
    const float len = song.seconds(beats);
    const auto& v = out.voices->get({kPad, note, len, cutoff, 0, 0}, [&](std::vector<float>& buf) {
        const float rate = float(kRate) * 0.5f, dt = 1.0f / rate;
        const float f = midiHz(note);
        const float attack = 0.35f, release = 0.9f;
        const std::size_t hold = std::size_t(len * rate), n = hold + std::size_t(release * 3.5f * rate);
        const std::size_t rise = std::size_t(attack * rate);
        const Table& saw = sawTable();
        const Table& sine = sineTable();
        Phase p1{0.13f, f * 1.0035f * dt}, p2{0.71f, f * 0.9965f * dt}, p3{0, f * 0.5f * dt};
        float lp1 = 0, lp2 = 0, env = 0;
        const float a = std::min(1.0f, kTau * cutoff / rate);
        const float relK = std::exp(-dt / release), riseStep = 1.0f / float(rise);
        std::vector<float> low(n + 1, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            if (i < rise) env += riseStep;
            else if (i >= hold) env *= relK;
            const float x = 0.5f * (saw.at(p1.step()) + saw.at(p2.step())) + 0.35f * sine.at(p3.step());
            lp1 += a * (x - lp1);
            lp2 += a * (lp1 - lp2);
            low[i] = env * lp2;
        }
        // The release ends on a short fade rather than a cut.
        const std::size_t fade = std::min<std::size_t>(n, 200);
        for (std::size_t i = 0; i < fade; ++i) low[n - 1 - i] *= float(i) / float(fade);
        buf.resize(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            buf[2 * i] = low[i];
            buf[2 * i + 1] = 0.5f * (low[i] + low[i + 1]);
        }
    });
    out.mix(song.at(beat), v, gain);
}

// Plucked tone: bright at the strike, darkening as it dies away.
void pluck(Loop& out, const Song& song, float beat, float note, float gain, float decay = 0.22f, const Table* wave = nullptr) {
    if (!out.on()) return;
    const Table& w = wave ? *wave : squareTable();
    const auto& v = out.voices->get({kPluck, note, decay, wave ? 1.0f : 0.0f, 0, 0}, [&](std::vector<float>& buf) {
        const float f = midiHz(note);
        const std::size_t n = std::size_t(decay * 5 * kRate);
        Phase ph{0, f * kDt};
        float lp = 0, env = 1, a = std::min(1.0f, kTau * (5000 + f) / kRate);
        const float aEnd = std::min(1.0f, kTau * f / kRate);
        const float envK = std::exp(-kDt / decay), cutK = std::exp(-kDt / (decay * 0.5f));
        buf.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            lp += a * (w.at(ph.step()) - lp);
            const float att = i < 40 ? float(i) / 40.0f : 1.0f;
            buf[i] = env * att * lp;
            env *= envK;
            a = aEnd + (a - aEnd) * cutK;
        }
    });
    out.mix(song.at(beat), v, gain);
}

// FM bell.
void bell(Loop& out, const Song& song, float beat, float note, float gain, float decay = 0.8f, float ratio = 3.5f) {
    if (!out.on()) return;
    const auto& v = out.voices->get({kBell, note, decay, ratio, 0, 0}, [&](std::vector<float>& buf) {
        const float f = midiHz(note);
        const std::size_t n = std::size_t(decay * 5 * kRate);
        const Table& sine = sineTable();
        Phase pc{0, f * kDt}, pm{0, f * ratio * kDt};
        float env = 1, idx = 1.6f * 0.16f;
        const float envK = std::exp(-kDt / decay), idxK = std::exp(-kDt / (decay * 0.3f));
        buf.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const float att = i < 30 ? float(i) / 30.0f : 1.0f;
            const float mod = idx * sine.at(pm.step());
            buf[i] = env * att * sine(pc.step() + mod + 1.0f);
            env *= envK;
            idx *= idxK;
        }
    });
    out.mix(song.at(beat), v, gain);
}

// Bass: saw and sub with a plucky filter envelope.
void bass(Loop& out, const Song& song, float beat, float beats, float note, float gain, float bright = 1.0f) {
    if (!out.on()) return;
    const float len = song.seconds(beats);
    const auto& v = out.voices->get({kBass, note, len, bright, 0, 0}, [&](std::vector<float>& buf) {
        const float f = midiHz(note);
        const std::size_t hold = std::size_t(len * kRate), tail = std::size_t(0.06f * kRate);
        const Table& saw = sawTable();
        const Table& sine = sineTable();
        Phase ph{0, f * kDt};
        float lp = 0, lp2 = 0, env = 0;
        const float aEnd = std::min(1.0f, kTau * 90 / kRate);
        float a = std::min(1.0f, kTau * (1800 * bright + 90) / kRate);
        const float cutK = std::exp(-kDt / 0.09f), rise = 1.0f / (0.004f * kRate), fall = 1.0f / float(tail);
        buf.resize(hold + tail);
        for (std::size_t i = 0; i < hold + tail; ++i) {
            const float ph01 = ph.step();
            const float x = 0.55f * saw.at(ph01) + 0.8f * sine.at(ph01);
            lp += a * (x - lp);
            lp2 += a * (lp - lp2);
            env = i < hold ? std::min(1.0f, env + rise) : std::max(0.0f, env - fall);
            buf[i] = env * lp2;
            a = aEnd + (a - aEnd) * cutK;
        }
    });
    out.mix(song.at(beat), v, gain);
}

// Lead: triangle with a touch of saw and a vibrato that comes in late.
void lead(Loop& out, const Song& song, float beat, float beats, float note, float gain, float sawMix = 0.25f) {
    if (!out.on()) return;
    const float len = song.seconds(beats);
    const auto& v = out.voices->get({kLead, note, len, sawMix, 0, 0}, [&](std::vector<float>& buf) {
        const float f = midiHz(note);
        const float release = 0.18f;
        const std::size_t hold = std::size_t(len * kRate), n = hold + std::size_t(release * 5 * kRate);
        const Table& tri = triangleTable();
        const Table& saw = sawTable();
        const Table& sine = sineTable();
        float p = 0, lp = 0, env = 0;
        Phase vib{0, 5.2f * kDt};
        const float relK = std::exp(-kDt / release), rise = 1.0f / (0.012f * kRate);
        const float a = std::min(1.0f, kTau * 3200 / kRate);
        const std::size_t vibStart = std::size_t(0.15f * kRate), vibRamp = std::size_t(0.33f * kRate);
        buf.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            float depth = 0;
            if (i > vibStart) depth = 0.006f * std::min(1.0f, float(i - vibStart) / float(vibRamp));
            p += f * kDt * (1.0f + depth * sine.at(vib.step()));
            if (p >= 1.0f) p -= 1.0f;
            env = i < hold ? std::min(1.0f, env + rise) : env * relK;
            lp += a * ((1 - sawMix) * tri.at(p) + sawMix * saw.at(p) - lp);
            buf[i] = env * lp;
        }
    });
    out.mix(song.at(beat), v, gain);
}

// --- drums (rendered once, then placed) -----------------------------------------------------

std::vector<float> kick(float punch = 1.0f) {
    std::vector<float> s(std::size_t(0.35f * kRate));
    float p = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) * kDt;
        const float f = 45 + 110 * punch * std::exp(-t / 0.03f);
        p += f * kDt;
        s[i] = std::sin(kTau * p) * std::exp(-t / 0.12f) * std::min(1.0f, t / 0.001f);
    }
    return s;
}

std::vector<float> snare(std::uint32_t seed, float tone = 190, float decay = 0.09f) {
    std::vector<float> s(std::size_t(0.3f * kRate));
    Noise noise(seed);
    Svf f;
    f.tune(3000, 0.9f, kRate);
    float p = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) * kDt;
        p += tone * kDt;
        const auto o = f.run(noise());
        s[i] = (0.8f * o.band * std::exp(-t / decay) + 0.5f * std::sin(kTau * p) * std::exp(-t / 0.04f)) * std::min(1.0f, t / 0.001f);
    }
    return s;
}

std::vector<float> clap(std::uint32_t seed) {
    std::vector<float> s(std::size_t(0.3f * kRate));
    Noise noise(seed);
    Svf f;
    f.tune(1400, 0.7f, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) * kDt;
        // Three quick slaps, then the tail.
        float env = std::exp(-t / 0.1f);
        for (int k = 0; k < 3; ++k) {
            const float tk = t - float(k) * 0.011f;
            if (tk >= 0 && tk < 0.011f) env = std::max(env, std::exp(-tk / 0.004f));
        }
        s[i] = f.run(noise()).band * env * 1.4f;
    }
    return s;
}

std::vector<float> hat(std::uint32_t seed, float decay) {
    std::vector<float> s(std::size_t((decay * 6 + 0.01f) * kRate));
    Noise noise(seed);
    float prev = 0, hp = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) * kDt;
        const float x = noise();
        hp = 0.6f * (hp + x - prev);  // a crude high-pass is enough at this rate
        prev = x;
        s[i] = hp * std::exp(-t / decay) * std::min(1.0f, t / 0.0005f);
    }
    return s;
}

void place(Loop& out, const Song& song, float beat, const std::vector<float>& sample, float gain) {
    out.mix(song.at(beat), sample, gain);
}

// --- effects over the loop ------------------------------------------------------------------

// Runs a stateful effect over the loop so that its state at the start is the state it has at
// the end: it first listens to the end of the loop, for as long as its memory lasts (until a
// sound has died away by 80 dB), then plays the loop. Echo and reverb tails thus wrap around.
template <class Effect, class Input>
void warmUp(Effect& effect, std::size_t length, std::size_t memory, Input input) {
    for (std::size_t i = length - std::min(length, memory); i < length; ++i) effect(input(i));
}

// Added inside feedback loops: keeps decaying tails out of the (slow) subnormal range during
// long silences. Far below anything a 16-bit sample can show.
constexpr float kQuiet = 1e-18f;

struct Delay {
    std::vector<float> line;
    std::size_t pos = 0;
    float feedback, damp, z = 0;
    Delay(std::size_t n, float fb, float d) : line(n, 0.0f), feedback(fb), damp(d) {}
    float operator()(float x) {
        const float y = line[pos];
        z += damp * (y - z) + kQuiet;
        line[pos] = x + z * feedback;
        if (++pos == line.size()) pos = 0;
        return y;
    }
};

// A small Schroeder reverb: four damped combs into two all-passes. With feedback up to 0.86 on
// combs of about 600 samples it falls by more than 40 dB a second.
constexpr std::size_t kReverbMemory = 2 * kRate + kRate / 2;
struct Reverb {
    struct Comb {
        std::vector<float> b;
        std::size_t i = 0;
        float z = 0;
    };
    struct AllPass {
        std::vector<float> b;
        std::size_t i = 0;
    };
    Comb comb[4];
    AllPass ap[2];
    float fb, damp;
    Reverb(float room, float d) : fb(room), damp(d) {
        const std::size_t cl[4] = {557, 593, 641, 677}, al[2] = {277, 113};
        for (int k = 0; k < 4; ++k) comb[k].b.assign(cl[k], 0.0f);
        for (int k = 0; k < 2; ++k) ap[k].b.assign(al[k], 0.0f);
    }
    float operator()(float x) {
        float y = 0;
        for (Comb& c : comb) {
            const float o = c.b[c.i];
            c.z = o + (c.z - o) * damp + kQuiet;
            c.b[c.i] = x + c.z * fb;
            if (++c.i == c.b.size()) c.i = 0;
            y += o;
        }
        y *= 0.25f;
        for (AllPass& a : ap) {
            const float o = a.b[a.i];
            a.b[a.i] = y + o * 0.5f;
            if (++a.i == a.b.size()) a.i = 0;
            y = o - y * 0.5f;
        }
        return y;
    }
};

// --- notation ------------------------------------------------------------------------------

// "E5:1.5 D5:0.5 r:1": note name with octave, colon, length in beats; "r" rests.
struct Note {
    float beat, beats, midi;
};
std::vector<Note> melody(std::string_view text, float startBeat) {
    std::vector<Note> out;
    float beat = startBeat;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        const std::size_t colon = text.find(':', i);
        const std::size_t end = std::min(text.find(' ', colon), text.size());
        const std::string_view name = text.substr(i, colon - i);
        const float beats = std::stof(std::string(text.substr(colon + 1, end - colon - 1)));
        if (name != "r") {
            static const int pcs[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            int pc = pcs[name[0] - 'A'];
            std::size_t k = 1;
            if (name[k] == '#') pc += 1, ++k;
            else if (name[k] == 'b') pc -= 1, ++k;
            const int octave = name[k] - '0';
            out.push_back({beat, beats, float(12 * (octave + 1) + pc)});
        }
        beat += beats;
        i = end;
    }
    return out;
}

struct Chord {
    float root;            // midi of the bass root
    std::vector<float> tones;  // pad voicing (midi)
};

// Each stem renders one bus: 0 the dry rhythm section, 1 arpeggios and bells, 2 the lead (both
// echoed and in the room), 3 the pads and the drums that sit in the room.
struct Buses {
    Voices voices;
    Loop dry, echo, lead, room;
    Buses(std::size_t n, int stem)
        : dry(n, &voices, stem == 0), echo(n, &voices, stem == 1), lead(n, &voices, stem == 2), room(n, &voices, stem == 3) {}
};

struct Mastering {
    float echoBeats, echoFeedback, roomSize, wet;
};

// A bus with its effects. The effects are linear, so each bus can go through its own copy and
// the results simply add up.
std::vector<float> finish(const Song& song, const Mastering& m, std::vector<float> bus, bool echoed) {
    const std::size_t n = bus.size();
    Reverb room(m.roomSize, 0.35f);
    if (echoed) {
        const std::size_t delay = song.at(m.echoBeats);
        const std::size_t repeats = std::size_t(std::ceil(std::log(1e-4f) / std::log(m.echoFeedback)));
        Delay d(delay, m.echoFeedback, 0.45f);
        warmUp(d, n, delay * repeats, [&](std::size_t i) { return bus[i]; });
        std::vector<float> echo(n);
        for (std::size_t i = 0; i < n; ++i) echo[i] = d(bus[i]);
        // The room hears the bus and its echoes.
        warmUp(room, n, kReverbMemory, [&](std::size_t i) { return bus[i] + 0.6f * echo[i]; });
        for (std::size_t i = 0; i < n; ++i) {
            const float verb = room(bus[i] + 0.6f * echo[i]);
            bus[i] += 0.55f * echo[i] + m.wet * verb;
        }
    } else {
        warmUp(room, n, kReverbMemory, [&](std::size_t i) { return bus[i]; });
        for (std::size_t i = 0; i < n; ++i) bus[i] += m.wet * room(bus[i]);
    }
    return bus;
}

// --- the tracks -----------------------------------------------------------------------------

// music1: satellite installation. A minor, steady and hopeful, arpeggios over a warm pad.
void score1(const Song& song, Buses& b) {
    const Chord prog[8] = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {56, 59, 64}},
    };
    const auto kk = kick(), sn = snare(5), ch = hat(7, 0.025f), oh = hat(9, 0.12f);
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = prog[bar % 8];
        const float b0 = float(bar) * 4;
        for (float t : c.tones) pad(b.room, song, b0, 4, t, 0.07f);
        // Sixteenth arpeggio up and down the chord, two octaves.
        const float arp[8] = {c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12, c.tones[0] + 24,
                              c.tones[2] + 12, c.tones[1] + 12, c.tones[0] + 12, c.tones[1]};
        for (int k = 0; k < 16; ++k) pluck(b.echo, song, b0 + float(k) * 0.25f, arp[k % 8], k % 4 == 0 ? 0.075f : 0.05f);
        // Bass: syncopated eighths.
        const int pattern[8] = {1, 0, 1, 1, 0, 1, 0, 1};
        for (int k = 0; k < 8; ++k)
            if (pattern[k]) bass(b.dry, song, b0 + float(k) * 0.5f, 0.42f, c.root + (k == 7 ? 12.0f : 0.0f), 0.28f);
        // Drums: light in the first half, full in the second.
        const bool full = bar >= 4;
        place(b.dry, song, b0, kk, 0.55f);
        place(b.dry, song, b0 + 2.5f, kk, full ? 0.4f : 0.0f);
        place(b.dry, song, b0 + 2, kk, 0.5f);
        if (full) {
            place(b.room, song, b0 + 1, sn, 0.3f);
            place(b.room, song, b0 + 3, sn, 0.3f);
        }
        for (int k = 0; k < 8; ++k) place(b.dry, song, b0 + float(k) * 0.5f, k % 2 ? oh : ch, k % 2 ? 0.05f : 0.07f);
    }
    // A sparse bell call in bars 1-8, the lead tune in bars 9-16.
    for (const Note& n : melody("A5:2 r:6 G5:2 r:6 A5:2 r:2 C6:2 r:2 B5:2 r:2 G#5:2 r:2", 0))
        bell(b.echo, song, n.beat, n.midi, 0.09f, 1.2f);
    const char* tune =
        "E5:1.5 D5:0.5 C5:1 A4:1 C5:1 D5:1 E5:1 C5:1 G5:1.5 E5:0.5 D5:1 C5:1 D5:2 B4:1 G4:1 "
        "A4:0.5 C5:0.5 E5:1 A5:1.5 G5:0.5 F5:1 E5:1 D5:1 C5:1 D5:1.5 E5:0.5 D5:1 B4:1 G#4:1.5 A4:0.5 B4:2";
    for (const Note& n : melody(tune, 32)) lead(b.lead, song, n.beat, n.beats * 0.92f, n.midi, 0.11f);
}

// music2: discovery. D lydian, slow and dreamy: bells, long pads, a soft pulse.
void score2(const Song& song, Buses& b) {
    const Chord prog[4] = {
        {38, {57, 61, 66, 69}}, {38, {56, 59, 64, 68}}, {47, {54, 57, 62, 66}}, {43, {54, 59, 62, 66}},
    };
    const auto kk = kick(0.6f), rim = snare(21, 420, 0.03f), sh = hat(23, 0.02f);
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = prog[bar % 4];
        const float b0 = float(bar) * 4;
        for (float t : c.tones) pad(b.room, song, b0, 4, t, 0.06f, 1000);
        // Bell arpeggio in eighths, rising then falling.
        const int order[8] = {0, 1, 2, 3, 2, 3, 1, 2};
        for (int k = 0; k < 8; ++k) bell(b.echo, song, b0 + float(k) * 0.5f, c.tones[std::size_t(order[k])] + 12, 0.06f, 0.7f);
        bass(b.dry, song, b0, 1.8f, c.root, 0.3f, 0.5f);
        bass(b.dry, song, b0 + 2.5f, 1.3f, c.root + 7, 0.22f, 0.5f);
        place(b.dry, song, b0, kk, 0.45f);
        place(b.dry, song, b0 + 2.5f, kk, 0.25f);
        place(b.room, song, b0 + 2, rim, 0.18f);
        for (int k = 0; k < 16; ++k) place(b.dry, song, b0 + float(k) * 0.25f, sh, k % 4 == 2 ? 0.06f : 0.03f);
    }
    const char* tune =
        "F#5:2 A5:1 C#6:1 B5:2 G#5:2 F#5:1 D5:1 B4:2 D5:1 F#5:1 A5:2 "
        "E5:1 F#5:1 A5:2 G#5:2 B5:1 E6:1 D6:2 C#6:1 A5:1 B5:3 r:1";
    for (const Note& n : melody(tune, 16)) lead(b.lead, song, n.beat, n.beats * 0.95f, n.midi, 0.09f, 0.1f);
}

// music3: the endless run. E minor, driving: four on the floor, octave bass, a saw riff.
void score3(const Song& song, Buses& b) {
    const Chord prog[4] = {{40, {55, 59, 64}}, {36, {55, 60, 64}}, {43, {55, 59, 62}}, {38, {54, 57, 62}}};
    const auto kk = kick(1.2f), cl = clap(31), ch = hat(33, 0.02f), oh = hat(35, 0.09f);
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = prog[bar % 4];
        const float b0 = float(bar) * 4;
        const bool breakdown = bar >= 8 && bar < 12;
        for (float t : c.tones) pad(b.room, song, b0, 4, t, breakdown ? 0.08f : 0.05f, breakdown ? 900 : 1600);
        // Off-beat octave bass in eighths.
        for (int k = 0; k < 8; ++k)
            if (!breakdown || k % 2) bass(b.dry, song, b0 + float(k) * 0.5f, 0.4f, c.root + (k % 2 ? 12.0f : 0.0f), 0.26f, 1.3f);
        // Sixteenth arpeggio, quieter under the riff.
        for (int k = 0; k < 16; ++k) {
            const float t = c.tones[std::size_t(k % 3)] + 12.0f + (k % 6 >= 3 ? 12.0f : 0.0f);
            pluck(b.echo, song, b0 + float(k) * 0.25f, t, breakdown ? 0.07f : 0.04f, 0.12f, &sawTable());
        }
        if (!breakdown) {
            for (int k = 0; k < 4; ++k) place(b.dry, song, b0 + float(k), kk, 0.6f);
            place(b.room, song, b0 + 1, cl, 0.3f);
            place(b.room, song, b0 + 3, cl, 0.3f);
            for (int k = 0; k < 4; ++k) place(b.dry, song, b0 + float(k) + 0.5f, oh, 0.06f);
        }
        for (int k = 0; k < 16; ++k) place(b.dry, song, b0 + float(k) * 0.25f, ch, k % 2 ? 0.025f : 0.045f);
    }
    const char* riff =
        "E5:0.5 G5:0.5 B5:0.5 G5:0.5 E5:0.5 D5:0.5 E5:1 E5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:0.5 G5:0.5 B5:1 "
        "D5:0.5 G5:0.5 B5:0.5 D6:0.5 B5:0.5 G5:0.5 A5:1 F#5:0.5 A5:0.5 D6:0.5 A5:0.5 F#5:1 A5:1";
    const char* hook = "B5:2 A5:1 G5:1 G5:2 E5:2 D6:2 B5:1 G5:1 A5:3 F#5:1";
    for (float start : {16.0f, 48.0f, 64.0f})
        for (const Note& n : melody(riff, start)) lead(b.lead, song, n.beat, n.beats * 0.8f, n.midi, 0.08f, 0.55f);
    for (const Note& n : melody(hook, 32)) lead(b.lead, song, n.beat, n.beats * 0.95f, n.midi, 0.1f, 0.3f);
}

struct Track {
    const char* name;
    Song song;
    Mastering mastering;
    void (*score)(const Song&, Buses&);
};
const Track kTracks[3] = {
    {"music1", {100, 16}, {0.75f, 0.35f, 0.8f, 0.35f}, score1},
    {"music2", {80, 12}, {1.5f, 0.45f, 0.86f, 0.5f}, score2},
    {"music3", {128, 20}, {0.75f, 0.3f, 0.78f, 0.3f}, score3},
};

}  // namespace

MusicStem musicStem(int track, int stem) {
    if (track < 0 || track >= 3 || stem < 0 || stem >= kMusicStems) return {};
    const Track& t = kTracks[track];
    Buses b(t.song.length(), stem);
    t.score(t.song, b);
    switch (stem) {
        case 0: return {stem, std::move(b.dry.s)};
        case 1: return {stem, finish(t.song, t.mastering, std::move(b.echo.s), true)};
        case 2: return {stem, finish(t.song, t.mastering, std::move(b.lead.s), true)};
        default: return {stem, finish(t.song, t.mastering, std::move(b.room.s), false)};
    }
}

engine::AudioClip musicMix(int track, std::span<const MusicStem> stems) {
    if (track < 0 || track >= 3) return {};
    const Track& t = kTracks[track];
    std::vector<float> out(t.song.length(), 0.0f);
    // Summed in stem order, whatever order they arrive in, so the sum is always the same.
    for (int k = 0; k < kMusicStems; ++k)
        for (const MusicStem& m : stems)
            if (m.stem == k && m.signal.size() == out.size())
                for (std::size_t i = 0; i < out.size(); ++i) out[i] += m.signal[i];
    return toClip(t.name, kRate, 1, std::move(out), 0.5f, false);
}

engine::AudioClip music(int track) {
    MusicStem stems[kMusicStems];
    for (int i = 0; i < kMusicStems; ++i) stems[i] = musicStem(track, i);
    return musicMix(track, stems);
}

}  // namespace content::gen
