#pragma once
#include <string>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"

namespace game {

// One named sound: its clip and the values its source starts with.
struct Sound {
    std::string name;
    const engine::AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    engine::AudioSource* source = nullptr;  // made by the manager at creation
};

}  // namespace game
