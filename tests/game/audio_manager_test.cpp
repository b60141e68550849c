// The named-sound manager: lookup, the sound-effects setting, the not-found line, one manager only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/headless/headless_platform.h"

namespace {

using Kind = platform::RecordingAudioDevice::Event::Kind;

// The clip's name is what the recorded Play events carry, so a test can tell which record of the
// list was chosen.
engine::AudioClip clipNamed(const char* name) {
    engine::AudioClip c;
    c.name = name;
    c.samples.assign(4410, 1000);
    return c;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        // The sink goes in before the manager exists, so lines written while the scene loads are
        // caught too. It captures this fixture, so the destructor must put the previous sink back
        // before the members go.
        previousSink_ = engine::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
        engine::Object& o = scene.create("AudioManager");
        manager = &o.add<game::AudioManager>();
        // The list is filled before the scene loads, with null sources. The sources exist once it
        // has loaded, and the volume test reads one of them.
        manager->sounds = {{"click", &click, 0.6f, 1, false, nullptr},
                           {"music2", &music, 0.5f, 1, true, nullptr},
                           {"click", &other, 1, 1, false, nullptr}};  // a second record of the same name
        scene.load();
    }
    ~AudioManagerTest() override { engine::setLogSink(previousSink_); }

    // Takes the events out of the device, so each call reports only what has started since the
    // call before.
    std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const auto& e : platform.audio().takeEvents())
            if (e.kind == Kind::Play) names.push_back(e.clipName);
        return names;
    }

    engine::AudioClip click = clipNamed("click-clip"), music = clipNamed("music-clip"), other = clipNamed("other-clip");
    platform::HeadlessPlatform platform;
    // Declared after platform because it is built on it, and so it is destroyed first.
    engine::Scene scene{platform, 1};
    game::AudioManager* manager = nullptr;
    std::vector<std::string> logged;
    engine::LogSink previousSink_;
};

TEST_F(AudioManagerTest, SoundEffectsFollowTheSettingWhileMusicAlwaysPlays) {
    manager->Play("click");  // "sound" missing reads 0
    EXPECT_TRUE(played().empty());
    platform.prefs().setInt("sound", 1);
    manager->Play("click");
    EXPECT_EQ(played(), std::vector<std::string>{"click-clip"});  // the first record of the name
    platform.prefs().setInt("sound", 0);
    // music2 is a music name: it plays whatever "sound" holds.
    manager->Play("music2");
    EXPECT_EQ(played(), std::vector<std::string>{"music-clip"});
    EXPECT_TRUE(logged.empty());
}

TEST_F(AudioManagerTest, AnUnknownNameWritesOneLineAndDoesNothingElse) {
    // With effects switched on, the silence checked below comes from the failed lookup and not
    // from the setting.
    platform.prefs().setInt("sound", 1);
    manager->Play("Click");  // names are case-sensitive
    manager->Stop("nothing");
    EXPECT_EQ(logged, (std::vector<std::string>{"Sound : Clicknot found", "Sound : nothingnot found"}));
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioManagerTest, VolumeChangesTheLiveSourceOnlyAndStopIsQuietWhenNotPlaying) {
    // The source goes to 0.2 while the record keeps the 0.5 it was set up with.
    manager->Volume("music2", 0.2f);
    EXPECT_FLOAT_EQ(manager->sounds[1].source->volume(), 0.2f);
    EXPECT_FLOAT_EQ(manager->sounds[1].volume, 0.5f);
    manager->Stop("click");
    EXPECT_TRUE(logged.empty());
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItselfAndMakesNoSource) {
    const std::size_t voices = platform.audio().voiceCount();
    engine::Object& second = scene.create("AnotherAudioManager");
    auto& newcomer = second.add<game::AudioManager>();  // created at once: the scene is loaded
    EXPECT_EQ(game::AudioManager::instance, manager);
    EXPECT_EQ(platform.audio().voiceCount(), voices);
    (void)newcomer;
    // This reference reads null once its object is destroyed, so it can still be checked after the
    // frame that removes the second manager.
    engine::ObjectRef ref(&second);
    engine::InputFrame input;
    scene.frame(1.0 / 60, input);
    EXPECT_EQ(ref.get(), nullptr);
    platform.prefs().setInt("sound", 1);
    manager->Play("click");
    EXPECT_EQ(played(), std::vector<std::string>{"click-clip"});
}

}  // namespace
