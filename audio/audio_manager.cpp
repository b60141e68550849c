/*
 * Gives each entry of the sound list its own audio source on the manager's object, then turns
 * calls by name into calls on that source. The sources are made in created(), so until it has run
 * a known name is silently passed over. An unknown name is logged and otherwise ignored.
 */
#include "audio/audio_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "state/keys.h"

namespace game {

AudioManager* AudioManager::instance = nullptr;

AudioManager::~AudioManager() {
    // A refused duplicate is destroyed too, and must not clear the pointer to the manager that
    // stays.
    if (instance == this) instance = nullptr;
}

void AudioManager::created() {
    if (instance != nullptr) {
        // Only one manager: a later copy goes away with its whole object and makes no source.
        destroy(object());
        return;
    }
    instance = this;
    scene().keepAcrossLoads(object());
    // The list has to be filled by now: an entry added later gets no source and stays silent.
    for (Sound& s : sounds) {
        auto& source = object().add<engine::AudioSource>();
        source.setClip(s.clip);
        source.setVolume(s.volume);
        source.setPitch(s.pitch);
        source.setLoop(s.loop);
        s.source = &source;
    }
}

Sound* AudioManager::find(std::string_view name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    engine::log("Sound : " + std::string(name) + "not found");
    return nullptr;
}

void AudioManager::Play(std::string_view name) {
    Sound* s = find(name);
    if (!s || !s->source) return;
    const bool music = name == "music1" || name == "music2" || name == "music3";
    // The setting is read at each call, so changing it does not stop a sound already playing.
    if (prefs().getInt(state::kSound) == 1 || music) s->source->play();
}

void AudioManager::Pause(std::string_view name) {
    if (Sound* s = find(name); s && s->source) s->source->pause();
}

void AudioManager::UnPause(std::string_view name) {
    if (Sound* s = find(name); s && s->source) s->source->unPause();
}

void AudioManager::Stop(std::string_view name) {
    if (Sound* s = find(name); s && s->source) s->source->stop();
}

void AudioManager::Volume(std::string_view name, float volume) {
    if (Sound* s = find(name); s && s->source) s->source->setVolume(volume);
}

void AudioManager::Pitch(std::string_view name, float pitch) {
    if (Sound* s = find(name); s && s->source) s->source->setPitch(pitch);
}

}  // namespace game
