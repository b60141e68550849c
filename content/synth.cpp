// The synthesiser kit's shared parts: the band-limited wave tables, the limiter and the step
// from floating-point signal to a 16-bit clip.
#include "content/synth.h"

namespace content::synth {

// The tables are never destroyed: a sound may still be in the making on a worker thread while the
// game exits.
const Table& sineTable() {
    static const Table& t = *new Table(Table::make(1, [](int) { return 1.0f; }));
    return t;
}
const Table& sawTable() {
    static const Table& t =
        *new Table(Table::make(24, [](int n) { return 1.0f / float(n) * (1.0f - float(n) / 26.0f); }));
    return t;
}
const Table& squareTable() {
    static const Table& t = *new Table(Table::make(15, [](int n) { return n % 2 ? 1.0f / float(n) : 0.0f; }));
    return t;
}
const Table& triangleTable() {
    static const Table& t =
        *new Table(Table::make(9, [](int n) { return n % 2 ? ((n / 2) % 2 ? -1.0f : 1.0f) / float(n * n) : 0.0f; }));
    return t;
}

Limiter::Limiter(int channels, float rate, float ceiling)
    : ch_(std::size_t(std::max(channels, 1))),
      ahead_(std::max<std::size_t>(1, std::size_t(0.002f * rate))),
      ceiling_(ceiling),
      recover_(1.0f - std::exp(-1.0f / (0.06f * rate))),
      held_(ch_ * (ahead_ + 1), 0.0f),
      heldGain_(ahead_ + 1, 1.0f),
      recent_(ahead_, 0.0f) {}

bool Limiter::push(const float* frame, float* out) {
    // Looking ahead: each held frame takes the least gain allowed up to `ahead_` frames later.
    float peak = 0;
    for (std::size_t k = 0; k < ch_; ++k) peak = std::max(peak, std::fabs(frame[k]));
    const float allowed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    const std::size_t slot = (first_ + count_) % heldGain_.size();
    std::copy(frame, frame + ch_, held_.begin() + std::ptrdiff_t(slot * ch_));
    heldGain_[slot] = 1.0f;
    ++count_;
    if (allowed < 1.0f)
        for (std::size_t i = 0; i < count_; ++i) {
            float& g = heldGain_[(first_ + i) % heldGain_.size()];
            g = std::min(g, allowed);
        }
    if (count_ <= ahead_) return false;
    release(out);
    return true;
}

bool Limiter::finish(float* out) {
    if (count_ == 0) return false;
    release(out);
    return true;
}

void Limiter::release(float* out) {
    // The gain recovers slowly after a peak...
    gain_ = std::min(heldGain_[first_], gain_ + (1.0f - gain_) * recover_);
    // ...and a moving average over the look-ahead smooths its fall; it never exceeds what a frame
    // allows, since every gain averaged was already at most the allowed gain `ahead_` frames later.
    float& slot = recent_[released_ % ahead_];
    sum_ += gain_ - slot;
    slot = gain_;
    ++released_;
    const float smooth = float(sum_ / double(std::min(released_, ahead_)));
    for (std::size_t k = 0; k < ch_; ++k) out[k] = held_[first_ * ch_ + k] * smooth;
    first_ = (first_ + 1) % heldGain_.size();
    --count_;
}

void limit(std::vector<float>& s, int channels, float rate, float ceiling) {
    if (std::none_of(s.begin(), s.end(), [&](float x) { return std::fabs(x) > ceiling; })) return;
    Limiter limiter(channels, rate, ceiling);
    const std::size_t ch = std::size_t(std::max(channels, 1)), n = s.size() / ch;
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (limiter.push(&s[i * ch], &s[out * ch])) ++out;
    while (limiter.finish(&s[out * ch])) ++out;
}

engine::AudioClip toClip(const std::string& name, int rate, int channels, std::vector<float> s, float level,
                         bool fadeEnds) {
    const std::size_t ch = std::size_t(std::max(channels, 1)), frames = s.size() / ch;
    if (fadeEnds) {
        const std::size_t fade = std::min<std::size_t>(frames / 4, std::size_t(rate / 400));
        for (std::size_t i = 0; i < fade; ++i) {
            const float k = float(i) / float(fade);
            for (std::size_t c = 0; c < ch; ++c) {
                s[i * ch + c] *= k;
                s[(frames - 1 - i) * ch + c] *= k;
            }
        }
    }
    float m = 0;
    for (float x : s) m = std::max(m, std::fabs(x));
    const float g = m > 0 ? level / m : 0;
    for (float& x : s) x *= g;
    limit(s, channels, float(rate), kCeiling);
    engine::AudioClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.channels = int(ch);
    clip.samples.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) clip.samples[i] = toSample(s[i]);
    return clip;
}

}  // namespace content::synth
