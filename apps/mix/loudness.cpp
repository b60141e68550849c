/*
 * Measures audio held as interleaved float samples: loudness and true peak through libebur128, DC
 * offset, and the jump where a loop restarts, with a high-pass filter alongside. Signals come from
 * an engine clip or a WAV file, and both scale 16-bit samples the same way, so their levels
 * compare directly. The functions share no state and leave the signal they are given unchanged.
 */
#include "apps/mix/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace mix {

Signal fromClip(const engine::AudioClip& clip) {
    Signal s;
    s.rate = clip.sampleRate;
    s.channels = clip.channels;
    const std::vector<std::int16_t>& samples = clip.pcm();
    s.samples.reserve(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1.0, and 32767 to just under 1.0.
    for (std::int16_t v : samples) s.samples.push_back(float(v) / 32768.0f);
    return s;
}

Loudness measure(const Signal& signal) {
    const double silence = -std::numeric_limits<double>::infinity();
    if (signal.channels <= 0 || signal.rate <= 0 || signal.frames() == 0) return {silence, silence};
    // ebur128_destroy wants the address of the pointer, so the deleter passes that of its own
    // copy.
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> meter(ebur128_init(unsigned(signal.channels),
                                                                                static_cast<unsigned long>(signal.rate),
                                                                                EBUR128_MODE_I |
                                                                                    EBUR128_MODE_TRUE_PEAK),
                                                                   [](ebur128_state* st) { ebur128_destroy(&st); });
    if (!meter) return {silence, silence};
    ebur128_add_frames_float(meter.get(), signal.samples.data(), signal.frames());
    // Integrated loudness is gated over 400 ms blocks, and a shorter signal would not fill even
    // one. At 48000 Hz a block is 19200 frames, so a clip of 4800 gets 14400 frames of quiet
    // added. The quiet counts in the average: that clip reads about 6 dB below its own level.
    const std::size_t block = std::size_t(signal.rate) * 4 / 10;
    if (signal.frames() < block) {
        const std::vector<float> quiet((block - signal.frames()) * std::size_t(signal.channels), 0.0f);
        ebur128_add_frames_float(meter.get(), quiet.data(), quiet.size() / std::size_t(signal.channels));
    }
    Loudness out;
    ebur128_loudness_global(meter.get(), &out.integrated);
    double peak = 0;
    for (int c = 0; c < signal.channels; ++c) {
        double p = 0;
        ebur128_true_peak(meter.get(), unsigned(c), &p);
        peak = std::max(peak, p);
    }
    // The loudest channel decides. A linear peak of 1.0 gives 0 dB and 0.5 about -6 dB; zero is
    // kept away from the logarithm.
    out.truePeak = peak > 0 ? 20 * std::log10(peak) : silence;
    if (!std::isfinite(out.integrated)) out.integrated = silence;
    return out;
}

Signal highPassed(const Signal& signal, double cutoffHz) {
    // The bilinear-transform biquad of the audio EQ cookbook, Q = 1/sqrt(2).
    const double w = 2 * M_PI * cutoffHz / signal.rate, alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w);
    const double a0 = 1 + alpha;
    // Everything is divided by a0 here, so the loop needs no division. b0 + b1 + b2 is zero, which
    // is why a constant offset dies away completely.
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    Signal out = signal;
    const std::size_t n = signal.frames(), ch = std::size_t(signal.channels);
    for (std::size_t k = 0; k < ch; ++k) {
        // Each channel starts with an empty history, so none carries over from the channel before.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = signal.samples[i * ch + k];
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The older values must be moved along before the newer ones overwrite them.
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            out.samples[i * ch + k] = float(y);
        }
    }
    return out;
}

double dcOffset(const Signal& signal) {
    const std::size_t n = signal.frames(), ch = std::size_t(std::max(signal.channels, 0));
    double worst = 0;
    for (std::size_t k = 0; k < ch && n > 0; ++k) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += signal.samples[i * ch + k];
        // Channels are judged apart, so offsets of +0.1 and -0.1 give 0.1 instead of cancelling
        // out.
        worst = std::max(worst, std::fabs(sum / double(n)));
    }
    return worst;
}

// Compares the jump from the last frame back to the first with the large steps inside the signal.
// A ratio near or below 1 means the seam is no rougher than the sound itself.
double seamStepRatio(const Signal& signal) {
    const std::size_t n = signal.frames(), ch = std::size_t(std::max(signal.channels, 0));
    double worst = 0;
    for (std::size_t k = 0; k < ch && n > 2; ++k) {
        std::vector<float> steps(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i)
            steps[i] = std::fabs(signal.samples[(i + 1) * ch + k] - signal.samples[i * ch + k]);
        // The 99.9th percentile keeps a few stray clicks from setting the scale: of 1000 steps it
        // picks index 998, leaving one larger step out.
        const auto at = steps.begin() + std::ptrdiff_t(double(steps.size() - 1) * 0.999);
        std::nth_element(steps.begin(), at, steps.end());
        const double seam = std::fabs(signal.samples[k] - signal.samples[(n - 1) * ch + k]);
        // If that step is zero, a seam without a jump gives 0 and one with a jump gives infinity,
        // so nothing is divided by zero.
        worst = std::max(worst, *at > 0 ? seam / *at : (seam > 0 ? std::numeric_limits<double>::infinity() : 0.0));
    }
    return worst;
}

std::optional<Signal> readWav(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields no bytes and is turned down by the header check below.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) {
        // The casts to an unsigned byte stop values from 0x80 up from being sign-extended into the
        // higher bits.
        return unsigned(std::uint8_t(bytes[at])) | unsigned(std::uint8_t(bytes[at + 1])) << 8;
    };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = path + ": not a WAVE file";
        return std::nullopt;
    }
    Signal s;
    unsigned format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            format = u16(body);
            s.channels = int(u16(body + 2));
            s.rate = int(u32(body + 4));
            bits = u16(body + 14);
            if (format == 0xFFFE && body + 26 <= bytes.size()) format = u16(body + 24);  // extensible: the sub-format
        } else if (id == "data") {
            size = std::min(size, bytes.size() - body);  // a writer that was cut short leaves the size unset
            if (!(format == 1 && bits == 16) && !(format == 3 && bits == 32)) {
                error = path + ": only 16-bit or float PCM is read";
                return std::nullopt;
            }
            const std::size_t step = bits / 8;
            s.samples.reserve(size / step);
            // Only whole samples are read; leftover bytes at the end are dropped.
            for (std::size_t i = body; i + step <= body + size; i += step) {
                if (bits == 16) {
                    s.samples.push_back(float(std::int16_t(u16(i))) / 32768.0f);
                } else {
                    float f;
                    std::memcpy(&f, &bytes[i], 4);
                    s.samples.push_back(f);
                }
            }
            if (s.channels <= 0) {
                error = path + ": no format before the data";
                return std::nullopt;
            }
            return s;
        }
        // Chunks start on even offsets and the pad byte is not part of the size, so a chunk of 5
        // bytes advances by 6.
        at = body + size + (size & 1);
    }
    error = path + ": no data";
    return std::nullopt;
}

}  // namespace mix
