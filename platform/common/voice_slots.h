#pragma once
// The voices of an audio output, kept as slots of the output's own kind: voice v lives in slot
// v - 1 (0 is "no voice"), and the slot of a destroyed voice is the next one taken. A slot says
// by its `used` field whether a voice holds it.
#include <cstddef>
#include <vector>

#include "engine/audio_device.h"

namespace platform {

template <class Slot>
class VoiceSlots {
public:
    using Voice = engine::AudioDevice::Voice;

    explicit VoiceSlots(std::size_t expected) {
        slots_.reserve(expected);
        free_.reserve(expected);
    }

    // A new voice, its slot fresh and in use.
    Voice create() {
        Voice voice;
        if (!free_.empty()) {
            voice = free_.back();
            free_.pop_back();
        } else {
            slots_.emplace_back();
            voice = Voice(slots_.size());
        }
        Slot& s = slots_[std::size_t(voice) - 1];
        s = Slot{};
        s.used = true;
        return voice;
    }
    // Frees the voice's slot, fresh again; a voice not in use is ignored.
    void destroy(Voice voice) {
        Slot* s = find(voice);
        if (!s) return;
        *s = Slot{};
        free_.push_back(voice);
    }
    // The voice's slot, or null for a voice not in use.
    Slot* find(Voice voice) {
        if (voice <= 0 || std::size_t(voice) > slots_.size()) return nullptr;
        Slot& s = slots_[std::size_t(voice) - 1];
        return s.used ? &s : nullptr;
    }
    const Slot* find(Voice voice) const { return const_cast<VoiceSlots*>(this)->find(voice); }
    // Every slot, used or not, in voice order: slot i is voice i + 1.
    std::vector<Slot>& all() { return slots_; }
    const std::vector<Slot>& all() const { return slots_; }

private:
    std::vector<Slot> slots_;
    std::vector<Voice> free_;
};

}  // namespace platform
