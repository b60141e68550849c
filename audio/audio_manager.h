#pragma once
// The named-sound manager: every sound of the game is played, paused, resumed, stopped and
// adjusted through it, by name. Sound effects follow the "sound" setting; music always plays.
#include <string_view>
#include <vector>

#include "audio/sound.h"
#include "engine/behaviour.h"

namespace game {

class AudioManager : public engine::BehaviourOf<AudioManager> {
public:
    static AudioManager* instance;

    std::vector<Sound> sounds;  // array order is the search order

    void created() override;
    ~AudioManager() override;

    void Play(std::string_view name);
    void Pause(std::string_view name);
    void UnPause(std::string_view name);
    void Stop(std::string_view name);
    void Volume(std::string_view name, float volume);
    void Pitch(std::string_view name, float pitch);

private:
    Sound* find(std::string_view name);
};

}  // namespace game
