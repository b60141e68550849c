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

// The levels of the effects are mastered into their clips (measured by loudness), so every effect
// plays at full volume; the music's volume sets its place under the effects.
constexpr SoundEntry kSoundTable[] = {
    {"lan1", 1, false},      {"lan2", 1, false},      {"lan3", 1, false},  {"lan4", 1, false}, {"lan5", 1, false},
    {"ex1", 1, false},       {"ex2", 1, false},       {"ex3", 1, false},   {"sat1", 1, false}, {"sat2", 1, false},
    {"sat3", 1, false},      {"next", 1, false},      {"comp", 1, false},  {"lost", 1, false}, {"heart", 1, false},
    {"stars", 1, false},     {"buy", 1, false},       {"click", 1, false}, {"back", 1, false}, {"music1", 0.45f, true},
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
