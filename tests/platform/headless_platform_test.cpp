#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/file_prefs_store.h"
#include "platform/headless/memory_prefs_store.h"
#include "test_support.h"

using platform::HeadlessPlatform;
using Event = platform::RecordingAudioDevice::Event;

namespace {

// The sample count follows from the clip's own rate, so the duration is right whatever the default
// rate is.
engine::AudioClip clip(const char* name, float seconds) {
    engine::AudioClip c;
    c.name = name;
    c.samples.resize(static_cast<std::size_t>(seconds * static_cast<float>(c.sampleRate)));
    return c;
}

}  // namespace

TEST(HeadlessPlatform, ClockScreenMemoryResolutionAndQuitAreFakeAndRecorded) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.realTime(), 0.0);
    platform.advanceTime(0.25);
    platform.advanceTime(-1.0);  // time never runs backwards
    platform.advanceTime(0.5);
    // 0.25 + 0.5; the negative step in between adds nothing.
    EXPECT_DOUBLE_EQ(platform.realTime(), 0.75);
    EXPECT_EQ(platform.screenWidth(), 1080);
    EXPECT_EQ(platform.screenHeight(), 2340);
    EXPECT_EQ(platform.systemMemoryMB(), 8192);
    EXPECT_FALSE(platform.lastResolution().has_value());
    EXPECT_NE(platform.memoryPrefs(), nullptr);
    EXPECT_EQ(platform.filePrefs(), nullptr);

    platform.setResolution(1920, 1080, true);
    platform.setResolution(540, 1170, false);
    // Only the latest call is kept.
    EXPECT_EQ(platform.lastResolution(), (HeadlessPlatform::ResolutionCall{540, 1170, false}));
    EXPECT_EQ(platform.screenWidth(), 1080);  // a render resolution never changes the screen

    EXPECT_FALSE(platform.quitRequested());
    platform.quit();
    EXPECT_TRUE(platform.quitRequested());

    // No folder is given, so this one keeps its preferences in memory; the other numbers are
    // width, height and memory in MB.
    HeadlessPlatform small(HeadlessPlatform::Options{std::nullopt, 720, 1280, 1024});
    EXPECT_EQ(small.screenWidth(), 720);
    EXPECT_EQ(small.screenHeight(), 1280);
    EXPECT_EQ(small.systemMemoryMB(), 1024);
}

TEST(HeadlessPlatform, OpensOnlyAllowedUrls) {
    HeadlessPlatform platform;
    EXPECT_TRUE(platform.openURL("https://example.com/zentrova"));
    EXPECT_FALSE(platform.openURL("javascript:alert(1)"));
    EXPECT_TRUE(platform.openURL("mailto:team@example.com"));
    EXPECT_FALSE(platform.openURL("file:///etc/passwd"));
    // Accepted and refused addresses go to separate lists, each in the order of the calls.
    EXPECT_EQ(platform.openedUrls(),
              (std::vector<std::string>{"https://example.com/zentrova", "mailto:team@example.com"}));
    EXPECT_EQ(platform.refusedUrls(), (std::vector<std::string>{"javascript:alert(1)", "file:///etc/passwd"}));
}

TEST(HeadlessPlatform, InjectedInputIsHandedOverOnceAndBuffersAreReused) {
    HeadlessPlatform platform;
    engine::InputFrame frame;
    platform.tap({100, 200});
    platform.pressBack();
    platform.takeInput(frame);
    // One tap is a press and a release within the same frame. The check must stop the test on
    // failure, as the next lines index both events.
    ASSERT_EQ(frame.pointers.size(), 2u);
    EXPECT_EQ(frame.pointers[0].type, engine::PointerEvent::Type::Down);
    EXPECT_EQ(frame.pointers[1].type, engine::PointerEvent::Type::Up);
    EXPECT_EQ(frame.pointers[1].position, (engine::Vec2{100, 200}));
    EXPECT_TRUE(frame.backPressed);

    platform.takeInput(frame);  // nothing new: an empty frame
    EXPECT_TRUE(frame.pointers.empty());
    EXPECT_FALSE(frame.backPressed);

    // Steady state: the two vectors trade places without giving up their storage.
    auto capacities = [&] { return frame.pointers.capacity() + platform.pendingInput().pointers.capacity(); };
    // Two rounds, because there are two vectors and each has to be filled once before its storage
    // has grown.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        platform.tap({1, 2});
        platform.takeInput(frame);
    }
    const std::size_t warm = capacities();
    for (int i = 0; i < 10; ++i) {
        platform.tap({1, 2});
        platform.takeInput(frame);
        EXPECT_EQ(frame.pointers.size(), 2u);
    }
    // The sum is compared because the vectors swap places on each call, so a single capacity could
    // differ from round to round without any new allocation.
    EXPECT_EQ(capacities(), warm);
}

TEST(HeadlessPlatform, AFolderStoreSurvivesARelaunchAndAMemoryStoreSurvivesReopening) {
    platform_test::TempDir dir;
    {
        HeadlessPlatform platform(HeadlessPlatform::Options{dir.path()});
        ASSERT_NE(platform.filePrefs(), nullptr);
        platform.prefs().setInt("coins", 42);
        // For a folder store this has to save the value and load it again.
        platform.reopenPrefs();
        EXPECT_EQ(platform.prefs().getInt("coins"), 42);
        // Left unsaved on purpose: closing the platform must write it.
        platform.prefs().setInt("coins", 43);
    }
    HeadlessPlatform relaunched(HeadlessPlatform::Options{dir.path()});
    EXPECT_EQ(relaunched.prefs().getInt("coins"), 43);

    HeadlessPlatform memory;
    memory.prefs().setInt("coins", 7);
    memory.prefs().setInt("coins", 7);
    memory.reopenPrefs();
    EXPECT_EQ(memory.prefs().getInt("coins"), 7);
    EXPECT_EQ(memory.memoryPrefs()->values(), (std::map<std::string, int>{{"coins", 7}}));
    // The memory store counts calls, not changes, so setting 7 twice gives 2. The file store would
    // see nothing new in the second call.
    EXPECT_EQ(memory.memoryPrefs()->writeCount("coins"), 2);
    EXPECT_EQ(memory.memoryPrefs()->writeCount("gems"), 0);
}

TEST(RecordingAudioDevice, RecordsEveryPlayAndStopInOrder) {
    HeadlessPlatform platform;
    auto& audio = platform.audio();
    const engine::AudioClip boom = clip("boom", 0.5f);
    const engine::AudioClip music = clip("music", 10.0f);
    const auto a = audio.createVoice();
    const auto b = audio.createVoice();
    EXPECT_NE(a, b);
    EXPECT_GT(a, 0);
    // The device is handed the clips' addresses, so both clips are declared to last until the end
    // of the test.
    audio.setClip(a, &boom);
    audio.setClip(b, &music);
    audio.setVolume(b, 0.3f);
    audio.setPitch(a, 1.5f);
    audio.setLoop(b, true);
    audio.play(b);
    audio.play(a);
    audio.play(a);  // again, from the start
    audio.stop(b);
    // The order is that of the calls, not of the voices. Restarting a playing voice adds a second
    // Play with no Stop in between.
    EXPECT_EQ(audio.takeEvents(), (std::vector<Event>{{Event::Kind::Play, "music"},
                                                      {Event::Kind::Play, "boom"},
                                                      {Event::Kind::Play, "boom"},
                                                      {Event::Kind::Stop, "music"}}));
    // Taking the events also clears them.
    EXPECT_TRUE(audio.takeEvents().empty());
    ASSERT_NE(audio.voice(b), nullptr);
    EXPECT_FLOAT_EQ(audio.voice(b)->volume, 0.3f);
    EXPECT_FLOAT_EQ(audio.voice(a)->pitch, 1.5f);
    EXPECT_TRUE(audio.voice(b)->loop);

    audio.destroyVoice(a);
    EXPECT_EQ(audio.voice(a), nullptr);
    audio.play(a);  // a stale voice is harmless
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.takeEvents().empty());
}

TEST(RecordingAudioDevice, AClipEndsAfterItsDurationOnTheFakeClock) {
    HeadlessPlatform platform;
    auto& audio = platform.audio();
    const engine::AudioClip oneSecond = clip("one", 1.0f);
    const auto once = audio.createVoice();
    const auto looped = audio.createVoice();
    const auto fast = audio.createVoice();
    const auto none = audio.createVoice();
    for (auto v : {once, looped, fast}) audio.setClip(v, &oneSecond);
    audio.setLoop(looped, true);
    audio.setPitch(fast, 2.0f);
    // The voice called none never got a clip, so its play has no effect.
    for (auto v : {once, looped, fast, none}) audio.play(v);
    EXPECT_FALSE(audio.isPlaying(none));  // nothing to play

    // After 0.4 s the normal voice is 0.4 s into its clip, and the one at double pitch 0.8 s, so
    // both still play.
    platform.advanceTime(0.4);
    EXPECT_TRUE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(fast));
    audio.pause(once);
    EXPECT_FALSE(audio.isPlaying(once));
    platform.advanceTime(5.0);  // paused time does not count
    audio.unpause(once);
    EXPECT_TRUE(audio.isPlaying(once));
    EXPECT_FALSE(audio.isPlaying(fast));  // twice the pitch, half the time
    EXPECT_TRUE(audio.isPlaying(looped));

    // Without the suspension the next 5 seconds would end the normal voice, which has 0.6 s left.
    audio.setSuspended(true);
    platform.advanceTime(5.0);  // in the background nothing moves
    audio.setSuspended(false);
    // 0.4 + 0.5 puts it at 0.9 s of 1.0. The next step of 0.2 takes it past the end, which shows
    // that neither the pause nor the suspension was counted.
    platform.advanceTime(0.5);
    EXPECT_TRUE(audio.isPlaying(once));
    platform.advanceTime(0.2);
    EXPECT_FALSE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(looped));

    // A looped voice has no end of its own and plays until it is stopped.
    audio.stop(looped);
    EXPECT_FALSE(audio.isPlaying(looped));
    audio.play(once);  // a finished clip plays again from the start
    EXPECT_TRUE(audio.isPlaying(once));
}
