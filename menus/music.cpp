// The music track follows the game mode; the name of the track last started is kept so the same
// track is not started again.
#include "audio/audio_manager.h"
#include "engine/prefs_store.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace game {
namespace {

// Nothing starts a track by itself, so a track the menu takes to be running may not be: at the
// first start in mode 0 "music1" is the remembered track but has never been played.
bool trackPlaying(std::string_view name) {
    for (const Sound& s : AudioManager::instance->sounds)
        if (s.name == name) return s.source && s.source->isPlaying();
    return false;
}

}  // namespace

void MainMenu::playMusic() {
    if (prefs().getInt(state::kMusic) != 1) return;
    switch (prefs().getInt(state::kGameMode)) {
        case 0: playMusic("music1"); break;
        case 1: playMusic("music2"); break;
        case 2: playMusic("music3"); break;
        default: break;
    }
}

void MainMenu::playMusic(const std::string& musicName) {
    if (musicName != currentMusicPlaying) {
        AudioManager::instance->Stop(currentMusicPlaying);
        AudioManager::instance->Play(musicName);
    } else if (currentMusicPlaying == "stoped" || !trackPlaying(musicName)) {
        AudioManager::instance->Play(musicName);
    }
    currentMusicPlaying = musicName;
}

void MainMenu::stopMusic() {
    AudioManager::instance->Stop("music1");
    AudioManager::instance->Stop("music2");
    AudioManager::instance->Stop("music3");
    currentMusicPlaying = "stoped";
}

}  // namespace game
