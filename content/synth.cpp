// The synthesiser kit's shared parts: the band-limited wave tables, the limiter and the step
// from floating-point signal to a 16-bit clip.
#include "content/synth.h"

namespace content::synth {

const Table& sineTable() {
    static const Table t = Table::make(1, [](int) { return 1.0f; });
    return t;
}
const Table& sawTable() {
    static const Table t = Table::make(24, [](int n) { return 1.0f / float(n) * (1.0f - float(n) / 26.0f); });
    return t;
}
const Table& squareTable() {
    static const Table t = Table::make(15, [](int n) { return n % 2 ? 1.0f / float(n) : 0.0f; });
    return t;
}
const Table& triangleTable() {
    static const Table t =
        Table::make(9, [](int n) { return n % 2 ? ((n / 2) % 2 ? -1.0f : 1.0f) / float(n * n) : 0.0f; });
    return t;
}

void limit(std::vector<float>& s, int channels, float rate, float ceiling) {
    const std::size_t ch = std::size_t(std::max(channels, 1)), n = s.size() / ch;
    const std::size_t ahead = std::max<std::size_t>(1, std::size_t(0.002f * rate));
    auto framePeak = [&](std::size_t i) {
        float peak = 0;
        for (std::size_t k = 0; k < ch; ++k) peak = std::max(peak, std::fabs(s[i * ch + k]));
        return peak;
    };
    std::size_t firstOver = n;
    for (std::size_t i = 0; i < n && firstOver == n; ++i)
        if (framePeak(i) > ceiling) firstOver = i;
    if (firstOver == n) return;
    // Looking ahead: each frame takes the least gain allowed over the next `ahead` frames (only
    // frames over the ceiling limit anything, so only their neighbourhoods are visited)...
    std::vector<float> gain(n, 1.0f);
    for (std::size_t j = firstOver; j < n; ++j) {
        const float peak = framePeak(j);
        if (peak <= ceiling) continue;
        const float allowed = ceiling / peak;
        for (std::size_t i = j - std::min(j, ahead); i <= j; ++i) gain[i] = std::min(gain[i], allowed);
    }
    // ...and recovers slowly after.
    const float recover = 1.0f - std::exp(-1.0f / (0.06f * rate));
    float g = 1;
    for (float& x : gain) x = g = std::min(x, g + (1.0f - g) * recover);
    // A moving average over the look-ahead smooths the fall; it never exceeds what a frame allows,
    // since every gain averaged was already at most the allowed gain `ahead` frames later.
    std::vector<float> recent(ahead, 0.0f);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float& slot = recent[i % ahead];
        sum += gain[i] - slot;
        slot = gain[i];
        const float smooth = float(sum / double(std::min(i + 1, ahead)));
        for (std::size_t k = 0; k < ch; ++k) s[i * ch + k] *= smooth;
    }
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
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float v = std::max(-1.0f, std::min(1.0f, s[i]));
        clip.samples[i] = std::int16_t(v * 32767.0f + (v >= 0 ? 0.5f : -0.5f));
    }
    return clip;
}

}  // namespace content::synth
