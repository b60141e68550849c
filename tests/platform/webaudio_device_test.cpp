/*
 * Drives the audio device against a recorded page whose clock moves only when a test adds to it,
 * so playback positions can be worked out exactly. Voices are given a clip, started and changed
 * through the device, and the tests then read what reached the page. Unlocking opens the page's
 * output; until then the device keeps each voice's position by the clock alone. The tests also
 * follow clip samples as they move into page buffers, and the master gain as voices crowd
 * together.
 */
#include "platform/webaudio/webaudio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

using platform::WebAudioDevice;

namespace {

// The page's side, recorded: what each voice's source was started with and is set to now, on a
// clock the test moves.
struct FakeGraph final : platform::WebAudioGraph {
    // The field order matters, because start() fills this by position.
    struct Source {
        int buffer = 0;
        double offset = 0;
        float volume = 0, rate = 0;
        bool loop = false;
    };
    double clock = 50;
    bool hasWebAudio = true, running = true;
    int opens = 0, resumes = 0, starts = 0, settings = 0, buffers = 0;
    std::vector<int> bufferFrames;
    std::map<int, Source> sources;  // by voice, while it has one
    float master = 1;
    // suspend() also records here, as "suspend" or "resume". The resume() call made on a tap is
    // only counted, so a "resume" entry means the app came back.
    std::vector<std::string> order;  // "gain" and "start", as asked

    double now() override { return clock; }
    bool open() override {
        ++opens;
        return hasWebAudio;
    }
    bool resume() override {
        ++resumes;
        return running;
    }
    void suspend(bool on) override { order.push_back(on ? "suspend" : "resume"); }
    void setMasterGain(float gain) override {
        master = gain;
        order.push_back("gain");
    }
    int makeBuffer(const std::int16_t*, int frames, int, int) override {
        bufferFrames.push_back(frames);
        // Buffer ids count up from 1, so buffers is both the latest id and the number made.
        return ++buffers;
    }
    void start(int voice, int buffer, double offset, float volume, float rate, bool loop) override {
        ++starts;
        sources[voice] = {buffer, offset, volume, rate, loop};
        order.push_back("start");
    }
    void set(int voice, float volume, float rate, bool loop) override {
        ++settings;
        // at() throws for a voice without a source, so a change sent to a voice that is not
        // sounding fails the test instead of quietly creating an entry.
        Source& s = sources.at(voice);
        s.volume = volume;
        s.rate = rate;
        s.loop = loop;
    }
    void stop(int voice) override { sources.erase(voice); }
    void forget(int voice) override { sources.erase(voice); }
};

// A mono sine of `seconds` at `level` of full scale, which can be made again (as the library's clips).
engine::AudioClip sine(float seconds, float level = 0.25f) {
    engine::AudioClip c;
    c.name = "sine";
    const auto frames = std::size_t(seconds * float(c.sampleRate));
    for (std::size_t i = 0; i < frames; ++i)
        c.samples.push_back(std::int16_t(level * 32767.0f * std::sin(float(i) * 0.0627f)));
    // The lambda keeps the two arguments by value and calls sine() only when invoked, so building
    // a clip does not recurse. It can rebuild the same samples after the originals were given
    // away.
    c.remake = [seconds, level] { return sine(seconds, level).samples; };
    return c;
}

}  // namespace

TEST(WebAudioDevice, SilentUntilTheFirstTapThenEachVoiceGoesOnFromWhereItIs) {
    FakeGraph page;
    // The device works on this same page object, since later changes to its fields take effect, so
    // page is declared first and outlives it.
    WebAudioDevice device(page);
    engine::AudioClip loop = sine(2.0f), shot = sine(1.0f), held = sine(1.0f);
    const auto music = device.createVoice(), effect = device.createVoice(), paused = device.createVoice();
    device.setClip(music, &loop);
    device.setLoop(music, true);
    device.play(music);
    device.setClip(effect, &shot);
    device.play(effect);
    device.setClip(paused, &held);
    device.play(paused);
    page.clock += 0.25;
    device.pause(paused);
    // 2.5 s have now passed since the start. The 2 s loop has wrapped to 0.5, the 1 s shot is
    // over, and the third voice was paused at 0.25.
    page.clock += 2.25;
    EXPECT_FALSE(device.heard());
    EXPECT_EQ(page.opens, 0) << "nothing is asked of the page before a tap";
    EXPECT_FALSE(device.isPlaying(effect)) << "a one-shot ends by itself, unheard";
    EXPECT_EQ(loop.samples.size(), std::size_t(88200)) << "the clip keeps its samples while nothing holds them";

    EXPECT_TRUE(device.unlock());
    EXPECT_TRUE(device.heard());
    ASSERT_EQ(page.sources.size(), 1u) << "only the looping track is heard";
    EXPECT_NEAR(page.sources.at(music).offset, 0.5, 1e-9) << "at its place in the loop";
    EXPECT_TRUE(page.sources.at(music).loop);
    EXPECT_TRUE(loop.samples.empty()) << "the page's buffer holds the samples now";
    // The length must outlive the samples: positions and ends are still worked out from it once
    // the page holds the data.
    EXPECT_EQ(loop.sampleCount(), std::size_t(88200));
    // Unlocking makes a buffer for each clip set on a voice, even the one that has ended and the
    // one that is paused, so the later unpause has its buffer ready.
    EXPECT_EQ(page.bufferFrames, (std::vector<int>{88200, 44100, 44100}));

    EXPECT_FALSE(device.isPlaying(paused));
    device.unpause(paused);
    EXPECT_NEAR(page.sources.at(paused).offset, 0.25, 1e-9) << "a paused voice goes on from where it was";
    EXPECT_TRUE(device.unlock());
    EXPECT_EQ(page.opens, 1) << "the output is made once";
}

TEST(WebAudioDevice, APausedVoiceGoesOnAtItsPlaceAndAOneShotEndsByItsPitch) {
    FakeGraph page;
    WebAudioDevice device(page);
    ASSERT_TRUE(device.unlock());
    engine::AudioClip clip = sine(1.0f);
    const auto voice = device.createVoice();
    device.setClip(voice, &clip);
    device.play(voice);
    EXPECT_EQ(page.sources.at(voice).offset, 0.0);
    page.clock += 0.4;
    // Time already played must be counted at the old pitch before the new one applies: 0.4 s at
    // pitch 1, then 0.2 s at pitch 2, gives 0.4 + 0.4 = 0.8. Applying pitch 2 to the whole 0.6 s
    // would give 1.2, past the end.
    device.setPitch(voice, 2.0f);
    EXPECT_EQ(page.sources.at(voice).rate, 2.0f) << "the playing source takes the new pitch";
    page.clock += 0.2;  // 0.4 s at pitch 2
    device.pause(voice);
    // A pause drops the page's source, and unpause starts a new one at the remembered offset. The
    // 5 s in between add nothing.
    EXPECT_EQ(page.sources.count(voice), 0u);
    page.clock += 5;
    EXPECT_FALSE(device.isPlaying(voice));
    device.unpause(voice);
    EXPECT_NEAR(page.sources.at(voice).offset, 0.8, 1e-9);
    // From 0.8, 0.2 s of clip is left, which lasts 0.1 s at pitch 2. After 0.09 s the position is
    // 0.98 and still playing; 0.02 s more makes it 1.02.
    page.clock += 0.09;
    EXPECT_TRUE(device.isPlaying(voice));
    page.clock += 0.02;  // 0.8 + 0.11 s at pitch 2 is past the end
    EXPECT_FALSE(device.isPlaying(voice));

    const int settings = page.settings;
    device.setVolume(voice, 1.0f);
    device.setPitch(voice, 2.0f);
    device.setLoop(voice, false);
    EXPECT_EQ(page.settings, settings) << "what did not change is not sent to the page";
    device.play(voice);
    EXPECT_EQ(page.sources.at(voice).offset, 0.0) << "play starts from the start";
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice));
    EXPECT_EQ(page.sources.count(voice), 0u);
}

TEST(WebAudioDevice, TheClockStandsStillWhileSuspendedAndNothingStartsAgain) {
    FakeGraph page;
    WebAudioDevice device(page);
    ASSERT_TRUE(device.unlock());
    engine::AudioClip track = sine(2.0f), shot = sine(1.0f);
    const auto music = device.createVoice(), effect = device.createVoice();
    device.setClip(music, &track);
    device.setLoop(music, true);
    device.play(music);
    device.setClip(effect, &shot);
    device.play(effect);
    page.clock += 0.5;
    device.setSuspended(true);
    page.clock += 30;
    device.play(music);  // started while away: it starts when the app comes back
    page.clock += 30;
    EXPECT_TRUE(device.isPlaying(effect)) << "the one-shot is half-way, held";
    // Read after the play() made while away, so the comparison below catches only starts caused by
    // coming back.
    const int starts = page.starts;
    device.setSuspended(false);
    EXPECT_EQ(page.order.back(), "resume");
    EXPECT_EQ(page.starts, starts) << "the page's sources go on by themselves";
    // The shot had played 0.5 s before the app went away. The 60 s away do not count, so this step
    // brings it to 0.99 and the next to 1.01, past its end.
    page.clock += 0.49;
    EXPECT_TRUE(device.isPlaying(effect));
    page.clock += 0.02;
    EXPECT_FALSE(device.isPlaying(effect));
    EXPECT_TRUE(device.isPlaying(music));
}

TEST(WebAudioDevice, ALoopStartedOnAClipStillToBeMadeBeginsOnceItIsFilled) {
    FakeGraph page;
    WebAudioDevice device(page);
    ASSERT_TRUE(device.unlock());
    engine::AudioClip later;
    // A clip with no samples but a remake function is one still to be made, and the voice waits
    // for it rather than counting as ended.
    later.remake = [] { return sine(2.0f).samples; };
    const auto voice = device.createVoice();
    device.setClip(voice, &later);
    device.setLoop(voice, true);
    device.play(voice);
    // Longer than the 2 s track on purpose: had the waiting time counted, the loop would begin at
    // 1.0 instead of 0.
    page.clock += 3;
    EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_TRUE(device.awaits(&later));
    EXPECT_TRUE(page.sources.empty());

    later.samples = sine(2.0f).samples;
    // The samples must be in the clip before this call, which takes them into a page buffer and
    // starts the waiting voice.
    device.clipFilled(&later);
    EXPECT_FALSE(device.awaits(&later));
    ASSERT_EQ(page.sources.count(voice), 1u);
    EXPECT_EQ(page.sources.at(voice).offset, 0.0) << "from the start of the track";
    EXPECT_TRUE(later.samples.empty()) << "handed to the page";

    engine::AudioClip unheld = sine(0.5f);
    device.clipFilled(&unheld);
    EXPECT_TRUE(unheld.samples.empty()) << "a clip no voice holds yet is taken all the same";
}

TEST(WebAudioDevice, APageWithoutWebAudioRunsSilentWithOneLogLine) {
    platform_test::LogCapture log;
    FakeGraph page;
    page.hasWebAudio = false;
    WebAudioDevice device(page);
    engine::AudioClip clip = sine(1.0f);
    const auto voice = device.createVoice();
    device.setClip(voice, &clip);
    device.play(voice);
    // True here means that no further tap is needed, not that sound is on; heard() tells the two
    // apart.
    EXPECT_TRUE(device.unlock()) << "nothing is left to unlock";
    EXPECT_TRUE(device.unlock());
    EXPECT_EQ(page.opens, 1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"audio: the page has no Web Audio; running silent"}));
    EXPECT_FALSE(device.heard());
    EXPECT_TRUE(device.isPlaying(voice));
    // Without an output, voices still run by the clock, so game code waiting for a one-shot to
    // finish is not left hanging.
    page.clock += 1.01;
    EXPECT_FALSE(device.isPlaying(voice));
    EXPECT_EQ(clip.samples.size(), std::size_t(44100)) << "the samples stay with the clip";
    EXPECT_EQ(page.buffers, 0);
}

TEST(WebAudioDevice, TheMasterGainMakesRoomForACrowdBeforeItIsHeardAndRecoversAfterIt) {
    FakeGraph page;
    WebAudioDevice device(page);
    ASSERT_TRUE(device.unlock());
    const engine::AudioClip loud = sine(0.3f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        const auto voice = device.createVoice();
        device.setClip(voice, &loud);
        device.play(voice);
    }
    EXPECT_LT(page.master, 0.6f) << "three loud voices together need room";
    ASSERT_GE(page.order.size(), 2u);
    // The last entry is the third start. Lowering the gain after it would let the three voices
    // sound together at the old level for a moment.
    EXPECT_EQ(page.order[page.order.size() - 2], "gain") << "the gain is lowered before the third is started";
    page.clock += 0.5;
    // A rise of 8 dB is a factor of about 2.5, so any gain from about 0.4 upward is back at full
    // after one second. It stops at 1 rather than going beyond.
    device.update(1.0);
    EXPECT_FLOAT_EQ(page.master, 1.0f) << "the crowd has ended: a second gives 8 dB back";
}

TEST(WebAudioDevice, AHeldOutputIsAskedToRunAtEachTapUntilItDoes) {
    FakeGraph page;
    page.running = false;
    WebAudioDevice device(page);
    EXPECT_FALSE(device.unlock());
    EXPECT_FALSE(device.unlock());
    page.running = true;
    EXPECT_TRUE(device.unlock());
    EXPECT_EQ(page.opens, 1);
    // Each of the three taps asked the page to run again, while the output was opened on the first
    // one alone.
    EXPECT_EQ(page.resumes, 3);

    // The game has quit, or the page is away: a key press does not bring the sound back.
    device.setSuspended(true);
    EXPECT_FALSE(device.unlock());
    // Still 3: while suspended, unlock() returns false before asking the page anything.
    EXPECT_EQ(page.resumes, 3);
}
