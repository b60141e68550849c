// The music: one sequencer that plays a track's score (content/music_score.h) with a small
// band of synthesised instruments into four stereo buses, each with its echo and room. Every
// note, echo and reverb tail wraps around the loop point, so the last sample runs straight into
// the first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/generate.h"
#include "content/music_score.h"
#include "content/synth.h"

namespace content::gen {
namespace {

using namespace synth;
using score::Part;

constexpr int kRate = 22050;
constexpr float kDt = 1.0f / float(kRate);

// Rendered notes, kept by instrument and parameters: a track repeats the same notes many times,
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

// A stereo buffer the length of the loop (interleaved); writes past the end land at the start.
// A bus that is not part of the stem being rendered has no buffer, and every note sent to it is
// skipped before it is synthesised.
struct Loop {
    std::vector<float> s;
    Voices* voices;
    Loop(std::size_t frames, Voices* v, bool on) : s(on ? 2 * frames : 0, 0.0f), voices(v) {}
    bool on() const { return !s.empty(); }
    std::size_t frames() const { return s.size() / 2; }
    // A mono sound placed in the stereo field: pan -1 left .. 1 right, full level in the middle.
    void mix(std::size_t start, const std::vector<float>& v, float gain, float pan) {
        if (!on()) return;
        const float gl = gain * std::min(1.0f, 1.0f - pan), gr = gain * std::min(1.0f, 1.0f + pan);
        const std::size_t n = frames();
        std::size_t at = start % n, done = 0;
        while (done < v.size()) {
            const std::size_t run = std::min(v.size() - done, n - at);
            float* d = s.data() + 2 * at;
            const float* x = v.data() + done;
            for (std::size_t j = 0; j < run; ++j) {
                d[2 * j] += gl * x[j];
                d[2 * j + 1] += gr * x[j];
            }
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
const std::vector<float>& pad(Voices& voices, const Song& song, float beats, float note, float cutoff) {
    const float len = song.seconds(beats);
    return voices.get({kPad, note, len, cutoff, 0, 0}, [&](std::vector<float>& buf) {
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
const std::vector<float>& pluck(Voices& voices, float note, float decay, bool saw) {
    return voices.get({kPluck, note, decay, saw ? 1.0f : 0.0f, 0, 0}, [&](std::vector<float>& buf) {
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
const std::vector<float>& bell(Voices& voices, float note, float decay, float ratio, float index) {
    return voices.get({kBell, note, decay, ratio, index, 0}, [&](std::vector<float>& buf) {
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
const std::vector<float>& bass(Voices& voices, const Song& song, float beats, float note, float bright) {
    const float len = song.seconds(beats);
    return voices.get({kBass, note, len, bright, 0, 0}, [&](std::vector<float>& buf) {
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
const std::vector<float>& lead(Voices& voices, const Song& song, float beats, float note, float sawMix) {
    const float len = song.seconds(beats);
    return voices.get({kLead, note, len, sawMix, 0, 0}, [&](std::vector<float>& buf) {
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

// Each stem renders one bus: 0 the dry rhythm section, 1 arpeggios and bells (echoed), 2 the
// lead (echoed), 3 the pads, keys and the drums that sit in the room.
struct Buses {
    Voices voices;
    Loop dry, echo, lead, room;
    Buses(std::size_t n, int stem)
        : dry(n, &voices, stem == 0),
          echo(n, &voices, stem == 1),
          lead(n, &voices, stem == 2),
          room(n, &voices, stem == 3) {}
};

int totalBars(const score::Track& t) {
    int bars = 0;
    for (const score::Section& s : t.form) bars += s.bars;
    return bars;
}

// A step's strength in a pattern: 1 for 'x' (and the bass's notes), 0.55 for 'o', 0 for a rest.
float strength(char c) { return c == 'o' ? 0.55f : (c == '.' || c == '-' ? 0.0f : 1.0f); }

void play(const score::Track& t, const Song& song, Buses& b) {
    const score::Patterns& pat = t.patterns;
    const score::Sound& snd = t.sound;
    const score::Levels& lv = t.levels;
    const auto kk = kick(snd.kickPunch);
    const auto sn = snd.clap ? clap(31) : snare(5, snd.snareTone, snd.snareTone > 300 ? 0.03f : 0.09f);
    const auto closed = hat(7, 0.022f), open = hat(9, 0.11f);
    int bar = 0;
    for (const score::Section& sec : t.form) {
        const float e = sec.energy;
        for (int k = 0; k < sec.bars; ++k, ++bar) {
            const score::Chord& c = t.chords[std::size_t(bar) % t.chords.size()];
            const float b0 = float(bar) * 4;
            auto step = [&](int s) { return song.at(b0 + float(s) * 0.25f); };
            if (sec.parts & score::kPads && b.room.on())
                for (std::size_t i = 0; i < c.tones.size(); ++i)
                    b.room.mix(song.at(b0), pad(b.voices, song, 4, c.tones[i], snd.padCutoff), lv.pad,
                               i % 2 ? 0.6f : -0.6f);
            if (sec.parts & score::kArp && b.echo.on()) {
                const int notes = int(std::lround(4.0f / pat.arpStep));
                for (int n = 0; n < notes; ++n) {
                    const int idx = pat.arp[std::size_t(n) % pat.arp.size()];
                    const float note = c.tones[std::size_t(idx % 10) % c.tones.size()] + 12.0f * float(idx / 10);
                    const auto& v = snd.arpBell ? bell(b.voices, note, snd.arpDecay, 3.5f, 1.6f)
                                                : pluck(b.voices, note, snd.arpDecay, snd.arpSaw);
                    const float accent = n % 4 == 0 ? 1.3f : 1.0f;
                    b.echo.mix(song.at(b0 + float(n) * pat.arpStep), v, lv.arp * e * accent, n % 2 ? 0.5f : -0.5f);
                }
            }
            for (int s = 0; s < 16; ++s) {
                if (sec.parts & score::kKeys && b.room.on() && strength(pat.keys[s]) > 0)
                    for (std::size_t i = 0; i < c.tones.size(); ++i)
                        b.room.mix(step(s), bell(b.voices, c.tones[i] + 12, 0.45f, 1.0f, 2.2f),
                                   lv.keys * strength(pat.keys[s]), 0.3f);
                if (sec.parts & score::kBass && b.dry.on() && strength(pat.bass[s]) > 0) {
                    int held = 1;
                    while (s + held < 16 && pat.bass[s + held] == '-') ++held;
                    const float note = c.root + (pat.bass[s] == '8' ? 12.0f : pat.bass[s] == '5' ? 7.0f : 0.0f);
                    b.dry.mix(step(s), bass(b.voices, song, float(held) * 0.25f - 0.05f, note, snd.bassBright), lv.bass,
                              0);
                }
                if (sec.parts & score::kKick && b.dry.on())
                    b.dry.mix(step(s), kk, lv.kick * e * strength(pat.kick[s]), 0);
                if (sec.parts & score::kSnare && b.room.on())
                    b.room.mix(step(s), sn, lv.snare * e * strength(pat.snare[s]), -0.1f);
                if (sec.parts & score::kHats && b.dry.on() && strength(pat.hats[s]) > 0)
                    b.dry.mix(step(s), pat.hats[s] == 'O' ? open : closed, lv.hats * e * strength(pat.hats[s]), 0.35f);
            }
        }
        const float start = float(bar - sec.bars) * 4;
        if (sec.parts & score::kLead && sec.lead && b.lead.on())
            for (const Note& n : melody(sec.lead, start))
                b.lead.mix(song.at(n.beat), lead(b.voices, song, n.beats * 0.92f, n.midi, snd.leadSaw), lv.lead, -0.1f);
        if (sec.parts & score::kBells && sec.bells && b.echo.on())
            for (const Note& n : melody(sec.bells, start))
                b.echo.mix(song.at(n.beat), bell(b.voices, n.midi, snd.bellDecay, 3.5f, 1.6f), lv.bells, 0.4f);
    }
}

// A bus with its effects: an echo a little longer on the right than on the left, and a room whose
// right side is its left in another phase. The effects are linear, so each bus
// goes through its own copy and the results simply add up.
std::vector<float> finish(const Song& song, const score::Mastering& m, std::vector<float> bus, bool echoed) {
    const std::size_t n = bus.size() / 2;
    Reverb room(m.roomSize, 0.35f);
    Widen widen;
    std::vector<float> roomIn(n);
    if (echoed) {
        const std::size_t delay = song.at(m.echoBeats), wider = delay + delay / 8;
        const std::size_t repeats = std::size_t(std::ceil(std::log(1e-4f) / std::log(m.echoFeedback)));
        Delay dl(delay, m.echoFeedback, 0.45f), dr(wider, m.echoFeedback, 0.45f);
        warmUp(dl, n, delay * repeats, [&](std::size_t i) { return bus[2 * i]; });
        warmUp(dr, n, wider * repeats, [&](std::size_t i) { return bus[2 * i + 1]; });
        for (std::size_t i = 0; i < n; ++i) {
            const float el = dl(bus[2 * i]), er = dr(bus[2 * i + 1]);
            // The room hears the bus and its echoes.
            roomIn[i] = 0.5f * (bus[2 * i] + bus[2 * i + 1]) + 0.3f * (el + er);
            bus[2 * i] += 0.55f * el;
            bus[2 * i + 1] += 0.55f * er;
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) roomIn[i] = 0.5f * (bus[2 * i] + bus[2 * i + 1]);
    }
    // The room listens to the end of the loop; over its last moments the widener listens too.
    const std::size_t last = std::min(n, kWidenMemory);
    warmUp(room, n - last, kReverbMemory, [&](std::size_t i) { return roomIn[i]; });
    for (std::size_t i = n - last; i < n; ++i) widen(room(roomIn[i]));
    for (std::size_t i = 0; i < n; ++i) {
        const float tail = room(roomIn[i]);
        bus[2 * i] += m.wet * tail;
        bus[2 * i + 1] += m.wet * widen(tail);
    }
    return bus;
}

}  // namespace

MusicStem musicStem(int track, int stem) {
    const auto& tracks = score::tracks();
    if (track < 0 || track >= int(tracks.size()) || stem < 0 || stem >= kMusicStems) return {};
    const score::Track& t = tracks[std::size_t(track)];
    const Song song{t.bpm, totalBars(t)};
    Buses b(song.length(), stem);
    play(t, song, b);
    switch (stem) {
        case 0: return {stem, std::move(b.dry.s)};
        case 1: return {stem, finish(song, t.mastering, std::move(b.echo.s), true)};
        case 2: return {stem, finish(song, t.mastering, std::move(b.lead.s), true)};
        default: return {stem, finish(song, t.mastering, std::move(b.room.s), false)};
    }
}

engine::AudioClip musicMix(int track, std::span<const MusicStem> stems) {
    const auto& tracks = score::tracks();
    if (track < 0 || track >= int(tracks.size())) return {};
    const score::Track& t = tracks[std::size_t(track)];
    std::vector<float> out(2 * Song{t.bpm, totalBars(t)}.length(), 0.0f);
    // Summed in stem order, whatever order they arrive in, so the sum is always the same.
    for (int k = 0; k < kMusicStems; ++k)
        for (const MusicStem& m : stems)
            if (m.stem == k && m.signal.size() == out.size())
                for (std::size_t i = 0; i < out.size(); ++i) out[i] += m.signal[i];
    return toClip(t.name, kRate, 2, std::move(out), t.level, false);
}

engine::AudioClip music(int track) {
    MusicStem stems[kMusicStems];
    for (int i = 0; i < kMusicStems; ++i) stems[i] = musicStem(track, i);
    return musicMix(track, stems);
}

}  // namespace content::gen
