// AudioManager's table: the sound records and the one-name operations. Volume and Pitch take a
// name and a number, so they have no binding.
#include "apps/script/bindings.h"
#include "audio/audio_manager.h"

namespace game {

script::ClassBinding ScriptAccess::audioManager() {
    using Bound = AudioManager;
    using script::toValue;
    return script::Binder<AudioManager>("AudioManager", "instance", &AudioManager::instance)
        .ZS_FIELD(sounds)
        .op("created", [](Bound& o) { o.created(); })
        .opString("Play", [](Bound& o, const std::string& name) { o.Play(name); })
        .opString("Pause", [](Bound& o, const std::string& name) { o.Pause(name); })
        .opString("UnPause", [](Bound& o, const std::string& name) { o.UnPause(name); })
        .opString("Stop", [](Bound& o, const std::string& name) { o.Stop(name); })
        .done();
}

}  // namespace game
