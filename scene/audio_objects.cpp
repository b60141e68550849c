// The audio manager's object and the sound table: one record per name, with the clips made by
// the content generator. The three music tracks loop.
#include <string>

#include "audio/audio_manager.h"
#include "scene/scene_builder.h"

namespace game {
namespace {

struct SoundEntry {
    const char* name;
    float volume;
    bool loop;
};

constexpr SoundEntry kSoundTable[] = {
    {"lan1", 0.7f, false}, {"lan2", 0.7f, false}, {"lan3", 0.7f, false}, {"lan4", 0.7f, false},
    {"lan5", 0.7f, false}, {"ex1", 0.8f, false},  {"ex2", 0.8f, false},  {"ex3", 0.8f, false},
    {"sat1", 0.7f, false}, {"sat2", 0.7f, false}, {"sat3", 0.7f, false}, {"next", 0.8f, false},
    {"comp", 0.8f, false}, {"lost", 0.8f, false}, {"heart", 0.8f, false}, {"stars", 0.7f, false},
    {"buy", 0.8f, false},  {"click", 0.6f, false}, {"back", 0.6f, false}, {"music1", 0.45f, true},
    {"music2", 0.45f, true}, {"music3", 0.45f, true},
};

}  // namespace

void buildAudio(SceneBuilder& b) {
    engine::Object& object = b.scene.create("AudioManager");
    AudioManager& manager = object.add<AudioManager>();
    for (const SoundEntry& e : kSoundTable) {
        Sound s;
        s.name = e.name;
        s.clip = b.content.clip(e.name);
        s.volume = e.volume;
        s.loop = e.loop;
        manager.sounds.push_back(s);
    }
    b.audio = &manager;
}

}  // namespace game
