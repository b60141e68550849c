// The music: one sequencer that arranges a track's score (content/music_score.h) for a small
// band of synthesised instruments on four stereo buses, each with its echo and room, and a
// renderer that mixes it down block by block. Every note, echo and reverb tail wraps around the
// loop point, so the last sample runs straight into the first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>
#include "engine/callback.h"

#include "content/generate.h"
#include "content/music_score.h"
#include "content/synth.h"
#include "engine/fault.h"

namespace content::gen {
namespace {

using namespace synth;
using score::Part;

constexpr int kRate = MusicRenderer::kSampleRate;
constexpr float kDt = 1.0f / float(kRate);

// Frames are mixed down this many at a time.
constexpr std::size_t kBlock = 4096;

// Rendered notes, kept by instrument and parameters: a track repeats the same notes many times,
// so each distinct one is synthesised once and then mixed in wherever it sounds. Past a budget,
// the note that sounds again last is let go, and synthesised again when it does: since the blocks
// each note is heard in are known, few are made twice. A track's notes come to about 20 MiB; held
// to 8 MiB, a track takes about a third longer to make.
class Voices {
public:
    using Key = std::tuple<int, float, float, float, float, float>;
    using Render = engine::Callback<void(std::vector<float>&)>;
    static constexpr std::size_t kBudgetBytes = std::size_t(8) << 20;

    // The note's number; it is synthesised the first time, so its length is known.
    std::size_t get(const Key& key, Render render) {
        const auto [it, added] = index_.emplace(key, entries_.size());
        if (added) {
            Entry& e = entries_.emplace_back();
            e.render = std::move(render);
            make(it->second);
            e.length = e.samples.size();
        }
        return it->second;
    }
    std::size_t length(std::size_t voice) const { return entries_[voice].length; }
    // The voice sounds in blocks [first, last] of a loop of `blocks`.
    void heardIn(std::size_t voice, std::size_t first, std::size_t last, std::size_t blocks) {
        blocks_ = blocks;
        for (std::size_t b = first; b <= last; ++b) entries_[voice].heard.push_back(b);
    }
    void sortHeard() {
        for (Entry& e : entries_) {
            std::sort(e.heard.begin(), e.heard.end());
            e.heard.erase(std::unique(e.heard.begin(), e.heard.end()), e.heard.end());
        }
    }
    // Where the mixing is, so that the note wanted last is the one let go.
    void mixingBlock(std::size_t block) { block_ = block; }
    // Valid until the next call.
    const float* samples(std::size_t voice) {
        Entry& e = entries_[voice];
        if (e.samples.empty() && e.length > 0) make(voice);
        return e.samples.data();
    }

private:
    struct Entry {
        Render render;
        std::vector<float> samples;
        std::size_t length = 0;
        std::vector<std::size_t> heard;  // blocks, ascending
    };
    // Blocks from the one being mixed until the voice is heard next (after it).
    std::size_t untilHeard(const Entry& e) const {
        if (e.heard.empty()) return std::numeric_limits<std::size_t>::max();
        const auto next = std::upper_bound(e.heard.begin(), e.heard.end(), block_);
        return next != e.heard.end() ? *next - block_ : e.heard.front() + blocks_ - block_;
    }
    void make(std::size_t voice) {
        Entry& e = entries_[voice];
        e.render(e.samples);
        bytes_ += e.samples.size() * sizeof(float);
        while (bytes_ > kBudgetBytes) {
            Entry* last = nullptr;
            std::size_t lastUntil = 0;
            for (Entry& other : entries_) {
                if (&other == &e || other.samples.empty()) continue;
                const std::size_t until = untilHeard(other);
                if (!last || until > lastUntil) last = &other, lastUntil = until;
            }
            if (!last) break;
            bytes_ -= last->samples.size() * sizeof(float);
            std::vector<float>().swap(last->samples);
        }
    }
    std::map<Key, std::size_t> index_;
    std::deque<Entry> entries_;
    std::size_t bytes_ = 0, block_ = 0, blocks_ = 1;
};

struct Song {
    float bpm;
    int bars;
    std::size_t length() const { return std::size_t(std::lround(double(bars) * 4.0 * 60.0 / double(bpm) * kRate)); }
    std::size_t at(float beat) const { return std::size_t(std::lround(double(beat) * 60.0 / double(bpm) * kRate)); }
    float seconds(float beats) const { return beats * 60.0f / bpm; }
};

// --- instruments -------------------------------------------------------------------------

enum Instrument { kPad, kPluck, kBell, kBass, kLead, kKickDrum, kSnareDrum, kHatDrum };

// Warm pad: two detuned saws and a soft sub, slow attack and release, low-passed. It holds
// nothing above its cutoff, so it is synthesised at half rate and interpolated up.
std::size_t pad(Voices& voices, const Song& song, float beats, float note, float cutoff) {
    const float len = song.seconds(beats);
    return voices.get({kPad, note, len, cutoff, 0, 0}, [=](std::vector<float>& buf) {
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
            if (i < rise)
                env += riseStep;
            else if (i >= hold)
                env *= relK;
            const float x = 0.5f * (saw.at(p1.step()) + saw.at(p2.step())) + 0.2f * sine.at(p3.step());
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
}

// Plucked tone: bright at the strike, darkening as it dies away.
std::size_t pluck(Voices& voices, float note, float decay, bool saw) {
    return voices.get({kPluck, note, decay, saw ? 1.0f : 0.0f, 0, 0}, [=](std::vector<float>& buf) {
        const Table& w = saw ? sawTable() : squareTable();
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
}

// FM bell; with a ratio of 1 and a stronger index it is an electric piano.
std::size_t bell(Voices& voices, float note, float decay, float ratio, float index) {
    return voices.get({kBell, note, decay, ratio, index, 0}, [=](std::vector<float>& buf) {
        const float f = midiHz(note);
        const std::size_t n = std::size_t(decay * 5 * kRate);
        const Table& sine = sineTable();
        Phase pc{0, f * kDt}, pm{0, f * ratio * kDt};
        float env = 1, idx = index * 0.16f;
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
}

// Bass: a saw over a lighter sub, with a plucky filter envelope that stays open enough for its
// harmonics to carry on a small speaker.
std::size_t bass(Voices& voices, const Song& song, float beats, float note, float bright) {
    const float len = song.seconds(beats);
    return voices.get({kBass, note, len, bright, 0, 0}, [=](std::vector<float>& buf) {
        const float f = midiHz(note);
        const std::size_t hold = std::size_t(len * kRate), tail = std::size_t(0.06f * kRate);
        const Table& saw = sawTable();
        const Table& sine = sineTable();
        Phase ph{0, f * kDt};
        float lp = 0, lp2 = 0, env = 0;
        const float aEnd = std::min(1.0f, kTau * (500 * bright) / kRate);
        float a = std::min(1.0f, kTau * (2200 * bright + 200) / kRate);
        const float cutK = std::exp(-kDt / 0.12f), rise = 1.0f / (0.004f * kRate), fall = 1.0f / float(tail);
        buf.resize(hold + tail);
        for (std::size_t i = 0; i < hold + tail; ++i) {
            const float ph01 = ph.step();
            const float x = 0.8f * saw.at(ph01) + 0.45f * sine.at(ph01);
            lp += a * (x - lp);
            lp2 += a * (lp - lp2);
            env = i < hold ? std::min(1.0f, env + rise) : std::max(0.0f, env - fall);
            buf[i] = env * lp2;
            a = aEnd + (a - aEnd) * cutK;
        }
    });
}

// Lead: triangle with a touch of saw and a vibrato that comes in late.
std::size_t lead(Voices& voices, const Song& song, float beats, float note, float sawMix) {
    const float len = song.seconds(beats);
    return voices.get({kLead, note, len, sawMix, 0, 0}, [=](std::vector<float>& buf) {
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
}

// --- drums (rendered once a track, then placed) ----------------------------------------------

// A kick with a knock: the pitch falls from the low mids, where a phone still plays it.
std::vector<float> kick(float punch) {
    std::vector<float> s(std::size_t(0.35f * kRate));
    Noise noise(3);
    float p = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) * kDt;
        const float f = 55 + 140 * punch * std::exp(-t / 0.025f);
        p += f * kDt;
        const float body = std::sin(kTau * p) * std::exp(-t / 0.11f);
        const float knock = 0.3f * noise() * std::exp(-t / 0.003f);
        s[i] = (body + knock) * std::min(1.0f, t / 0.001f);
    }
    return s;
}

std::vector<float> snare(std::uint32_t seed, float tone, float decay) {
    std::vector<float> s(std::size_t(0.3f * kRate));
    Noise noise(seed);
    Svf f;
    f.tune(3000, 0.9f, kRate);
    float p = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) * kDt;
        p += tone * kDt;
        const auto o = f.run(noise());
        s[i] = (0.8f * o.band * std::exp(-t / decay) + 0.5f * std::sin(kTau * p) * std::exp(-t / 0.04f)) *
               std::min(1.0f, t / 0.001f);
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

// --- effects over the loop ------------------------------------------------------------------

// Added inside feedback loops: keeps decaying tails out of the (slow) subnormal range during
// long silences. Far below anything a 16-bit sample can show.
constexpr float kQuiet = 1e-18f;

struct Delay {
    std::vector<float> line;
    std::size_t pos = 0;
    float feedback, damp, z = 0;
    Delay(std::size_t n, float fb, float d) : line(std::max<std::size_t>(n, 1), 0.0f), feedback(fb), damp(d) {}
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
struct AllPass {
    std::vector<float> b;
    std::size_t i = 0;
    explicit AllPass(std::size_t n) : b(n, 0.0f) {}
    float operator()(float x) {
        const float o = b[i];
        b[i] = x + o * 0.5f;
        if (++i == b.size()) i = 0;
        return o - x * 0.5f;
    }
};
struct Reverb {
    struct Comb {
        std::vector<float> b;
        std::size_t i = 0;
        float z = 0;
    };
    Comb comb[4];
    AllPass ap[2] = {AllPass(277), AllPass(113)};
    float fb, damp;
    Reverb(float room, float d) : fb(room), damp(d) {
        const std::size_t cl[4] = {557, 593, 641, 677};
        for (int k = 0; k < 4; ++k) comb[k].b.assign(cl[k], 0.0f);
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
        return ap[1](ap[0](y * 0.25f));
    }
};
// The room's right side: the same tail through two more all-passes, so it differs from the left
// in phase everywhere and the tail sounds wide. Its memory is a few hundred samples.
constexpr std::size_t kWidenMemory = kRate / 8;
struct Widen {
    AllPass a{211}, b{89};
    float operator()(float x) { return b(a(x)); }
};

// --- notation ------------------------------------------------------------------------------

struct Note {
    float beat, beats, midi;
};
// A length as the scores write it ("2", "0.5", "1.25"): its digits as one whole number over a
// power of ten, both exact in a float, so the one division rounds to the very float std::stof
// reads, without bringing the C library's general number reader into the web game.
float beatsOf(std::string_view text) {
    std::int32_t digits = 0;
    float scale = 1;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && digits < 1'000'000) {
            digits = digits * 10 + (c - '0');
            if (point) scale *= 10;
        } else {
            engine::fault("a note length is not a number: " + std::string(text));
        }
    }
    if (text.empty() || text == ".") engine::fault("a note without a length");
    return static_cast<float>(digits) / scale;
}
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
        const float beats = beatsOf(text.substr(colon + 1, end - colon - 1));
        if (name != "r") {
            static const int pcs[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            int pc = pcs[name[0] - 'A'];
            std::size_t k = 1;
            if (name[k] == '#')
                pc += 1, ++k;
            else if (name[k] == 'b')
                pc -= 1, ++k;
            const int octave = name[k] - '0';
            out.push_back({beat, beats, float(12 * (octave + 1) + pc)});
        }
        beat += beats;
        i = end;
    }
    return out;
}

// --- the sequencer -------------------------------------------------------------------------

// The buses: the dry rhythm section, arpeggios and bells (echoed), the lead (echoed), and the
// pads, keys and the drums that sit in the room.
enum Bus { kDryBus, kEchoBus, kLeadBus, kRoomBus, kBusCount };

// A sound placed on a bus: mono, at a frame of the loop, with its gain on each side.
struct Hit {
    std::size_t start;
    std::size_t voice;
    float left, right;
};

// Every sound of a track where it plays. Sounds that run past the end of the loop go on at its
// start, so every note and tail wraps around the loop point.
struct Arrangement {
    std::size_t frames = 0;
    Voices voices;
    std::size_t kick = 0, snare = 0, closed = 0, open = 0;
    std::vector<Hit> hits[kBusCount];  // in the order they were placed, which is the order they add up in

    // pan -1 left .. 1 right, full level in the middle.
    void place(Bus bus, std::size_t start, std::size_t voice, float gain, float pan) {
        const float left = gain * std::min(1.0f, 1.0f - pan), right = gain * std::min(1.0f, 1.0f + pan);
        if (left == 0 && right == 0) return;
        hits[bus].push_back({start, voice, left, right});
        const std::size_t blocks = (frames + kBlock - 1) / kBlock, end = start + voices.length(voice);
        if (end == start) return;
        voices.heardIn(voice, start / kBlock, (std::min(end, frames) - 1) / kBlock, blocks);
        if (end > frames) voices.heardIn(voice, 0, std::min(end - frames - 1, frames - 1) / kBlock, blocks);
    }
    // The bus's frames [from, from + count) of the loop, interleaved stereo.
    void mixDown(Bus bus, std::size_t from, std::size_t count, float* out) {
        std::fill(out, out + 2 * count, 0.0f);
        voices.mixingBlock(from / kBlock);
        const std::size_t end = from + count;
        for (const Hit& h : hits[bus]) {
            const std::size_t length = voices.length(h.voice);
            const float* v = nullptr;  // fetched only when the sound is heard in these frames
            std::size_t at = h.start % frames, done = 0;
            while (done < length) {
                const std::size_t run = std::min(length - done, frames - at), lo = std::max(at, from);
                const std::size_t hi = std::min(at + run, end);
                if (lo < hi && !v) v = voices.samples(h.voice);
                for (std::size_t f = lo; f < hi; ++f) {
                    const float x = v[done + f - at];
                    out[2 * (f - from)] += h.left * x;
                    out[2 * (f - from) + 1] += h.right * x;
                }
                done += run;
                at = 0;
            }
        }
    }
};

int totalBars(const score::Track& t) {
    int bars = 0;
    for (const score::Section& s : t.form) bars += s.bars;
    return bars;
}

// A step's strength in a pattern: 1 for 'x' (and the bass's notes), 0.55 for 'o', 0 for a rest.
float strength(char c) { return c == 'o' ? 0.55f : (c == '.' || c == '-' ? 0.0f : 1.0f); }

void play(const score::Track& t, const Song& song, Arrangement& a) {
    const score::Patterns& pat = t.patterns;
    const score::Sound& snd = t.sound;
    const score::Levels& lv = t.levels;
    a.frames = song.length();
    a.kick =
        a.voices.get({kKickDrum, snd.kickPunch, 0, 0, 0, 0}, [=](std::vector<float>& s) { s = kick(snd.kickPunch); });
    a.snare = a.voices.get({kSnareDrum, snd.clap ? 1.0f : 0.0f, snd.snareTone, 0, 0, 0}, [=](std::vector<float>& s) {
        s = snd.clap ? clap(31) : snare(5, snd.snareTone, snd.snareTone > 300 ? 0.03f : 0.09f);
    });
    a.closed = a.voices.get({kHatDrum, 0.022f, 0, 0, 0, 0}, [](std::vector<float>& s) { s = hat(7, 0.022f); });
    a.open = a.voices.get({kHatDrum, 0.11f, 0, 0, 0, 0}, [](std::vector<float>& s) { s = hat(9, 0.11f); });
    int bar = 0;
    for (const score::Section& sec : t.form) {
        const float e = sec.energy;
        for (int k = 0; k < sec.bars; ++k, ++bar) {
            const score::Chord& c = t.chords[std::size_t(bar) % t.chords.size()];
            const float b0 = float(bar) * 4;
            auto step = [&](int s) { return song.at(b0 + float(s) * 0.25f); };
            if (sec.parts & score::kPads)
                for (std::size_t i = 0; i < c.tones.size(); ++i)
                    a.place(kRoomBus, song.at(b0), pad(a.voices, song, 4, c.tones[i], snd.padCutoff), lv.pad,
                            i % 2 ? 0.6f : -0.6f);
            if (sec.parts & score::kArp) {
                const int notes = int(std::lround(4.0f / pat.arpStep));
                for (int n = 0; n < notes; ++n) {
                    const int idx = pat.arp[std::size_t(n) % pat.arp.size()];
                    const float note = c.tones[std::size_t(idx % 10) % c.tones.size()] + 12.0f * float(idx / 10);
                    const std::size_t v = snd.arpBell ? bell(a.voices, note, snd.arpDecay, 3.5f, 1.6f)
                                                      : pluck(a.voices, note, snd.arpDecay, snd.arpSaw);
                    const float accent = n % 4 == 0 ? 1.3f : 1.0f;
                    a.place(kEchoBus, song.at(b0 + float(n) * pat.arpStep), v, lv.arp * e * accent,
                            n % 2 ? 0.5f : -0.5f);
                }
            }
            for (int s = 0; s < 16; ++s) {
                if (sec.parts & score::kKeys && strength(pat.keys[s]) > 0)
                    for (std::size_t i = 0; i < c.tones.size(); ++i)
                        a.place(kRoomBus, step(s), bell(a.voices, c.tones[i] + 12, 0.45f, 1.0f, 2.2f),
                                lv.keys * strength(pat.keys[s]), 0.3f);
                if (sec.parts & score::kBass && strength(pat.bass[s]) > 0) {
                    int held = 1;
                    while (s + held < 16 && pat.bass[s + held] == '-') ++held;
                    const float note = c.root + (pat.bass[s] == '8' ? 12.0f : pat.bass[s] == '5' ? 7.0f : 0.0f);
                    a.place(kDryBus, step(s), bass(a.voices, song, float(held) * 0.25f - 0.05f, note, snd.bassBright),
                            lv.bass, 0);
                }
                if (sec.parts & score::kKick) a.place(kDryBus, step(s), a.kick, lv.kick * e * strength(pat.kick[s]), 0);
                if (sec.parts & score::kSnare)
                    a.place(kRoomBus, step(s), a.snare, lv.snare * e * strength(pat.snare[s]), -0.1f);
                if (sec.parts & score::kHats && strength(pat.hats[s]) > 0)
                    a.place(kDryBus, step(s), pat.hats[s] == 'O' ? a.open : a.closed,
                            lv.hats * e * strength(pat.hats[s]), 0.35f);
            }
        }
        const float start = float(bar - sec.bars) * 4;
        if (sec.parts & score::kLead && sec.lead)
            for (const Note& n : melody(sec.lead, start))
                a.place(kLeadBus, song.at(n.beat), lead(a.voices, song, n.beats * 0.92f, n.midi, snd.leadSaw), lv.lead,
                        -0.1f);
        if (sec.parts & score::kBells && sec.bells)
            for (const Note& n : melody(sec.bells, start))
                a.place(kEchoBus, song.at(n.beat), bell(a.voices, n.midi, snd.bellDecay, 3.5f, 1.6f), lv.bells, 0.4f);
    }
}

// The effects over the buses as they stand between two frames. The echoed buses have an echo a
// little longer on the right than on the left; every bus but the dry one has a room whose right
// side is its left in another phase. The effects are linear, so each bus goes through its own
// copy and the results simply add up.
struct Effects {
    struct Echo {
        Delay left, right;
    };
    struct Room {
        Reverb reverb;
        Widen widen;
    };
    Echo echo[2];  // the echo and lead buses
    Room room[3];  // the echo, lead and room buses
    float wet;

    Effects(const Song& song, const score::Mastering& m)
        : echo{echoFor(song, m), echoFor(song, m)}, room{roomFor(m), roomFor(m), roomFor(m)}, wet(m.wet) {}
    static std::size_t delayOf(const Song& song, const score::Mastering& m) { return song.at(m.echoBeats); }
    static Echo echoFor(const Song& song, const score::Mastering& m) {
        const std::size_t delay = delayOf(song, m);
        return {Delay(delay, m.echoFeedback, 0.45f), Delay(delay + delay / 8, m.echoFeedback, 0.45f)};
    }
    static Room roomFor(const score::Mastering& m) { return {Reverb(m.roomSize, 0.35f), Widen{}}; }

    // What a bus sends to its room; an echoed bus also takes its echoes on (the room hears them).
    static float echoed(Echo& e, float* frame) {
        const float el = e.left(frame[0]), er = e.right(frame[1]);
        const float roomIn = 0.5f * (frame[0] + frame[1]) + 0.3f * (el + er);
        frame[0] += 0.55f * el;
        frame[1] += 0.55f * er;
        return roomIn;
    }
    static float dry(const float* frame) { return 0.5f * (frame[0] + frame[1]); }
    void intoRoom(Room& r, float roomIn, float* frame) const {
        const float tail = r.reverb(roomIn);
        frame[0] += wet * tail;
        frame[1] += wet * r.widen(tail);
    }
    // A bus's frame through its effects, in place.
    void run(Bus bus, float* frame) {
        if (bus == kDryBus) return;
        const float roomIn = bus == kRoomBus ? dry(frame) : echoed(echo[bus - kEchoBus], frame);
        intoRoom(room[bus - kEchoBus], roomIn, frame);
    }
};

}  // namespace

// A track's arrangement, its effects at the loop's start, and where the rendering stands.
struct MusicRenderer::State {
    const score::Track& track;
    Song song;
    Arrangement arrangement;
    Effects start, now, turn;
    float gain = 0, loudest = 0;
    Limiter limiter{2, float(kRate), kCeiling};
    std::size_t mixed = 0, rendered = 0;
    std::vector<float> bus[kBusCount], mix;
    std::vector<std::int16_t> out;  // what the limiter has let out of the last block
    std::size_t outAt = 0;
    // Setting up goes through these, a block at a time.
    enum class Setup { Arrange, Echoes, Rooms, Loudest, Ready } setup = Setup::Arrange;
    std::size_t at = 0, echoFrom[2] = {}, roomFrom = 0, widenFrom = 0;

    explicit State(const score::Track& t)
        : track(t), song{t.bpm, totalBars(t)}, start(song, t.mastering), now(start), turn(start) {
        arrangement.frames = song.length();
        for (std::vector<float>& b : bus) b.resize(2 * kBlock);
        mix.resize(2 * kBlock);
        out.reserve(2 * (kBlock + limiter.lookAhead()));
    }
    std::size_t frames() const { return arrangement.frames; }

    // Frames [from, from + count) of every bus, dry, into `bus`.
    void mixDown(std::size_t from, std::size_t count, int firstBus = kDryBus, int lastBus = kRoomBus) {
        for (int b = firstBus; b <= lastBus; ++b) arrangement.mixDown(Bus(b), from, count, bus[b].data());
    }
    // One step of the setting up, about a block's work; true once it is done. The track is
    // arranged; then the effects are made to start where they end: each first listens to the end
    // of the loop, for as long as its memory lasts (until a sound has died away by 80 dB), so echo
    // and reverb tails wrap around. The rooms listen to what the buses send them over the end of
    // the loop, which for the echoed buses is the echoes as they sound there after a whole turn.
    // Last, a turn finds the loudest sample, which the track is scaled by.
    bool prepare() {
        const std::size_t n = frames();
        switch (setup) {
            case Setup::Arrange: {
                play(track, song, arrangement);
                arrangement.voices.sortHeard();
                const std::size_t delay = Effects::delayOf(song, track.mastering), wider = delay + delay / 8;
                const std::size_t repeats =
                    std::size_t(std::ceil(std::log(1e-4f) / std::log(track.mastering.echoFeedback)));
                echoFrom[0] = n - std::min(n, delay * repeats);
                echoFrom[1] = n - std::min(n, wider * repeats);
                const std::size_t last = std::min(n, kWidenMemory);
                widenFrom = n - last;
                roomFrom = widenFrom - std::min(widenFrom, kReverbMemory);
                at = std::min(echoFrom[0], echoFrom[1]);
                setup = Setup::Echoes;
                return false;
            }
            case Setup::Echoes:
                if (at < n) {
                    const std::size_t count = std::min(kBlock, n - at);
                    mixDown(at, count, kEchoBus, kLeadBus);
                    for (int e = 0; e < 2; ++e)
                        for (std::size_t i = 0; i < count; ++i) {
                            const float* frame = &bus[kEchoBus + e][2 * i];
                            if (at + i >= echoFrom[0]) start.echo[e].left(frame[0]);
                            if (at + i >= echoFrom[1]) start.echo[e].right(frame[1]);
                        }
                    at += count;
                    return false;
                }
                turn.echo[0] = start.echo[0];
                turn.echo[1] = start.echo[1];
                at = 0;
                setup = Setup::Rooms;
                return false;
            case Setup::Rooms:
                if (at < n) {
                    // The echoes go all the way round; the room bus is only heard over the end.
                    const std::size_t count = std::min(kBlock, n - at);
                    const int lastBus = at + count > roomFrom ? kRoomBus : kLeadBus;
                    mixDown(at, count, kEchoBus, lastBus);
                    for (std::size_t i = 0; i < count; ++i)
                        for (int b = kEchoBus; b <= lastBus; ++b) {
                            float* frame = &bus[b][2 * i];
                            const float roomIn =
                                b == kRoomBus ? Effects::dry(frame) : Effects::echoed(turn.echo[b - kEchoBus], frame);
                            if (at + i < roomFrom) continue;
                            Effects::Room& room = start.room[b - kEchoBus];
                            const float tail = room.reverb(roomIn);
                            if (at + i >= widenFrom) room.widen(tail);
                        }
                    at += count;
                    return false;
                }
                now = start;
                setup = Setup::Loudest;
                return false;
            case Setup::Loudest:
                if (mixed < n) {
                    const std::size_t count = mixNext();
                    for (std::size_t i = 0; i < 2 * count; ++i) loudest = std::max(loudest, std::fabs(mix[i]));
                    return false;
                }
                mixed = 0;
                now = start;
                gain = loudest > 0 ? track.level / loudest : 0;
                setup = Setup::Ready;
                return true;
            case Setup::Ready: return true;
        }
        return true;
    }
    // The next block of the mix (the buses added up in order, through their effects) into `mix`;
    // its length.
    std::size_t mixNext() {
        const std::size_t count = std::min(kBlock, frames() - mixed);
        mixDown(mixed, count);
        for (std::size_t i = 0; i < count; ++i) {
            float l = 0, r = 0;
            for (int b = 0; b < kBusCount; ++b) {
                float* frame = &bus[b][2 * i];
                now.run(Bus(b), frame);
                l += frame[0];
                r += frame[1];
            }
            mix[2 * i] = l;
            mix[2 * i + 1] = r;
        }
        mixed += count;
        return count;
    }
    // Refills `out` with what the limiter lets out of the next block, in 16 bits; false at the end.
    bool next() {
        out.clear();
        outAt = 0;
        float in[2], limited[2];
        const auto emit = [&] {
            out.push_back(toSample(limited[0]));
            out.push_back(toSample(limited[1]));
        };
        if (mixed < frames()) {
            const std::size_t count = mixNext();
            for (std::size_t i = 0; i < count; ++i) {
                in[0] = mix[2 * i] * gain;
                in[1] = mix[2 * i + 1] * gain;
                if (limiter.push(in, limited)) emit();
            }
        }
        if (mixed == frames())
            while (limiter.finish(limited)) emit();
        return !out.empty();
    }
};

MusicRenderer::MusicRenderer(int track) {
    const auto& tracks = score::tracks();
    if (track >= 0 && track < int(tracks.size())) state_ = std::make_unique<State>(tracks[std::size_t(track)]);
}
MusicRenderer::~MusicRenderer() = default;
MusicRenderer::MusicRenderer(MusicRenderer&&) noexcept = default;
MusicRenderer& MusicRenderer::operator=(MusicRenderer&&) noexcept = default;

std::string MusicRenderer::name() const { return state_ ? state_->track.name : std::string(); }
std::size_t MusicRenderer::frames() const { return state_ ? state_->frames() : 0; }

bool MusicRenderer::prepare() { return !state_ || state_->prepare(); }

std::size_t MusicRenderer::render(std::span<std::int16_t> samples) {
    if (!state_) return 0;
    State& s = *state_;
    while (!s.prepare()) {
    }
    const std::size_t wanted = samples.size() / kChannels * kChannels;
    std::size_t done = 0;
    while (done < wanted && (s.outAt < s.out.size() || s.next())) {
        const std::size_t n = std::min(wanted - done, s.out.size() - s.outAt);
        std::copy_n(s.out.begin() + std::ptrdiff_t(s.outAt), n, samples.begin() + std::ptrdiff_t(done));
        s.outAt += n;
        done += n;
    }
    return done / kChannels;
}

bool MusicRenderer::renderStep(engine::AudioClip& clip) {
    // The clip first, before setting up takes memory for the notes: one big block is found more
    // easily in memory that is still free than between them (a page's memory never shrinks).
    const std::size_t total = frames() * kChannels;
    if (clip.samples.size() != total) {
        clip.name = name();
        clip.sampleRate = kSampleRate;
        clip.channels = kChannels;
        clip.samples.assign(total, 0);
    }
    if (!prepare()) return false;
    const std::size_t done = state_ ? state_->rendered : 0, piece = std::min(total - done, kBlock * kChannels);
    const std::size_t got = render(std::span(clip.samples).subspan(done, piece)) * kChannels;
    if (state_) state_->rendered += got;
    return got == 0 || done + got == total;
}

engine::AudioClip music(int track) {
    MusicRenderer renderer(track);
    engine::AudioClip clip;
    while (!renderer.renderStep(clip)) {
    }
    return clip;
}

}  // namespace content::gen
