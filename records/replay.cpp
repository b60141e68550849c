/*
 * Turns a Replay into compact bytes and back. encode writes the fields, the taps as differences,
 * the checkpoints and the end, then a checksum of everything before it. decode checks length,
 * checksum and format first, then reads the fields through Reader in the order encode wrote them,
 * so the two must change together. The first bad value ends decoding with a reason and no replay.
 */
#include "records/replay.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace game::records {
namespace {

// The usual reflected CRC-32, one bit at a time. The subtraction gives a mask of all ones when the
// low bit is set and zero otherwise, which replaces a branch. Any change here would make the
// replays already stored fail their check.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02, and values below 128 take one byte.
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

// Signed values (a score, a health) zig-zag so small negatives stay small.
void putSigned(std::vector<std::uint8_t>& out, std::int32_t value) {
    // Maps 0, -1, 1, -2 to 0, 1, 2, 3. The work is done unsigned, so the shift is defined for
    // negative values too.
    const auto v = static_cast<std::uint32_t>(value);
    putVarint(out, (v << 1) ^ (0u - (v >> 31)));
}

void putCheckpoint(std::vector<std::uint8_t>& out, const Checkpoint& c) {
    putVarint(out, c.tick);
    putSigned(out, c.score);
    putSigned(out, c.health);
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Returns false when the data ends too early, when too many bytes ask for more, or when the
    // value needs more than maxBits. After a false return the output may hold a partial value and
    // must not be used.
    bool varint(std::uint64_t& out, int maxBits = 64) {
        out = 0;
        for (int shift = 0; shift < maxBits; shift += 7) {
            if (at_ >= size_) return false;
            const std::uint8_t byte = data_[at_++];
            out |= std::uint64_t(byte & 0x7F) << shift;
            // Seven-bit steps overshoot the width: five bytes carry 35 bits, so a 32-bit field
            // needs this check of its size as well.
            if ((byte & 0x80) == 0) return maxBits == 64 || out < (std::uint64_t(1) << maxBits);
        }
        return false;
    }
    bool u32(std::uint32_t& out) {
        std::uint64_t v;
        if (!varint(v, 32)) return false;
        out = static_cast<std::uint32_t>(v);
        return true;
    }
    bool s32(std::int32_t& out) {
        std::uint32_t v;
        if (!u32(v)) return false;
        // Undoes putSigned: 3 becomes 1 with all bits flipped, which is -2.
        out = static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1u)));
        return true;
    }
    bool checkpoint(Checkpoint& c) { return u32(c.tick) && s32(c.score) && s32(c.health); }
    bool done() const { return at_ == size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A float's bits and back (the web's standard library has no std::bit_cast).
std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float floatOf(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Decoded refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::vector<std::uint8_t> encode(const Replay& r) {
    std::vector<std::uint8_t> out;
    // Only an estimate to save reallocations; the vector grows if it is too low.
    out.reserve(32 + 2 * r.taps.size() + 6 * r.checkpoints.size());
    out.push_back(r.ringTurns ? Replay::kFormat : Replay::kFirstFormat);
    out.push_back(r.mode);
    out.push_back(r.level);
    putVarint(out, r.day);
    putVarint(out, r.owned);
    putVarint(out, r.randomState);
    putVarint(out, r.tickRate);
    out.push_back(r.startedInPlay ? 1 : 0);
    if (r.ringTurns)
        for (float turn : *r.ringTurns) putVarint(out, bitsOf(turn));
    putVarint(out, r.taps.size());
    std::uint32_t previous = 0;
    for (std::uint32_t tap : r.taps) {
        // Taps at 100, 130 and 131 are written as 100, 30 and 1, one byte each. They must be
        // ascending, because a step back would wrap to a huge difference that decode refuses.
        putVarint(out, tap - previous);
        previous = tap;
    }
    putVarint(out, r.checkpoints.size());
    for (const Checkpoint& c : r.checkpoints) putCheckpoint(out, c);
    putCheckpoint(out, r.end);
    const std::uint32_t crc = crc32(out.data(), out.size());
    // Lowest byte first, and not part of its own sum.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return out;
}

Decoded decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12) return refuse("too short");
    const std::size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= std::uint32_t(bytes[body + static_cast<std::size_t>(i)]) << (8 * i);
    // Checked before any field is read, so damaged bytes are reported as such and not as some odd
    // value.
    if (crc32(bytes.data(), body) != stored) return refuse("checksum does not match");
    if (bytes[0] != Replay::kFormat && bytes[0] != Replay::kFirstFormat)
        return refuse("recorded by another version of the game");

    Replay r;
    r.mode = bytes[1];
    r.level = bytes[2];
    // Starts after the format, mode and level bytes and ends before the checksum, so no field can
    // be read out of it.
    Reader in(bytes.data() + 3, body - 3);
    std::uint64_t count = 0;
    if (!in.u32(r.day) || !in.u32(r.owned) || !in.varint(r.randomState) || !in.u32(r.tickRate))
        return refuse("cut short");
    std::uint64_t flag = 0;
    if (!in.varint(flag, 8) || flag > 1) return refuse("bad start flag");
    r.startedInPlay = flag == 1;
    if (bytes[0] == Replay::kFormat) {
        std::array<float, 2> turns{};
        for (float& turn : turns) {
            std::uint32_t bits;
            if (!in.u32(bits)) return refuse("cut short");
            turn = floatOf(bits);
            // Any 32 bits form a float, including infinities and NaN, which are no use as an
            // angle.
            if (!std::isfinite(turn)) return refuse("bad ring turn");
        }
        r.ringTurns = turns;
    }
    // Every tap takes at least one byte, so a count beyond the bytes left is a lie.
    if (!in.varint(count) || count > body) return refuse("bad tap count");
    r.taps.reserve(static_cast<std::size_t>(count));
    std::uint64_t tick = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint32_t delta;
        if (!in.u32(delta)) return refuse("cut short");
        // Summed in 64 bits so that a total beyond 32 bits is seen here and does not wrap to an
        // early frame.
        tick += delta;
        if (tick > 0xFFFFFFFFu) return refuse("tap beyond the end");
        r.taps.push_back(static_cast<std::uint32_t>(tick));
    }
    if (!in.varint(count) || count > body) return refuse("bad checkpoint count");
    // The bound on count also limits this allocation to the size of the input.
    r.checkpoints.resize(static_cast<std::size_t>(count));
    for (Checkpoint& c : r.checkpoints)
        if (!in.checkpoint(c)) return refuse("cut short");
    // The end must finish exactly on the last byte; leftover bytes are refused as well.
    if (!in.checkpoint(r.end) || !in.done()) return refuse("cut short");
    // The player divides by the tick rate, so 0 must not get through.
    if (r.tickRate == 0 || r.mode > 2) return refuse("bad start");
    return {std::move(r), {}};
}

}  // namespace game::records
