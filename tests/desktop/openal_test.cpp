// The OpenAL voice device: real output recorded by OpenAL Soft's wave writer, and the silent
// fallback. OpenAL reads its configuration once per process, so each case runs in its own
// process (the DISABLED_ tests below, started by the visible ones).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "desktop_test_support.h"
#include "engine/log.h"
#include "platform/openal/openal_audio_device.h"

using desktop_test::runIsolated;
using platform::OpenALAudioDevice;

namespace {

engine::AudioClip sine(float seconds, float hz = 440, int sampleRate = 22050) {
    engine::AudioClip clip;
    clip.name = "sine";
    clip.sampleRate = sampleRate;
    clip.samples.resize(std::size_t(seconds * float(sampleRate)));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = std::int16_t(20000 * std::sin(2 * 3.14159265 * hz * double(i) / sampleRate));
    return clip;
}

void waitWhilePlaying(const OpenALAudioDevice& device, engine::AudioDevice::Voice voice, double limitSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (device.isPlaying(voice) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The mixer runs on its own thread, which a loaded machine may starve: a silent one-shot ends only
// once the mixer has played its length. False when it never did within the limit.
bool waitForTheMixer(OpenALAudioDevice& device, float seconds) {
    engine::AudioClip silence = sine(seconds);
    silence.samples.assign(silence.samples.size(), 0);
    const auto timer = device.createVoice();
    device.setClip(timer, &silence);
    device.play(timer);
    waitWhilePlaying(device, timer, 20.0);
    const bool ended = !device.isPlaying(timer);
    device.destroyVoice(timer);
    return ended;
}

// The loudest sample of a WAV file, 0..1 of full scale; -1 when the file is not a WAV we read.
double peakOfWav(const std::string& bytes) {
    auto u16 = [&](std::size_t at) {
        return unsigned(std::uint8_t(bytes[at])) | unsigned(std::uint8_t(bytes[at + 1])) << 8;
    };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return -1;
    unsigned format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            format = u16(body);
            bits = u16(body + 14);
            if (format == 0xFFFE) format = u16(body + 24);  // extensible: the sub-format's tag
        } else if (id == "data") {
            size = std::min(size, bytes.size() - body);  // a writer that died leaves the size unset
            double peak = 0;
            const std::size_t step = bits / 8;
            for (std::size_t i = body; step && i + step <= body + size; i += step) {
                double v = 0;
                if (format == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, &bytes[i], 4);
                    v = f;
                } else if (format == 1 && bits == 16) {
                    v = std::int16_t(u16(i)) / 32768.0;
                } else if (format == 1 && bits == 8) {
                    v = (std::uint8_t(bytes[i]) - 128) / 128.0;
                } else if (format == 1 && bits == 32) {
                    v = std::int32_t(u32(i)) / 2147483648.0;
                } else {
                    return -1;
                }
                peak = std::max(peak, std::fabs(v));
            }
            return peak;
        }
        at = body + size + (size & 1);
    }
    return -1;
}

// What every device, heard or silent, must keep track of.
void checkVoiceStates(OpenALAudioDevice& device) {
    const engine::AudioClip longClip = sine(5.0f), blip = sine(0.02f);
    const auto voice = device.createVoice();
    ASSERT_GT(voice, 0);
    EXPECT_FALSE(device.isPlaying(voice));
    device.play(voice);
    EXPECT_FALSE(device.isPlaying(voice)) << "no clip, nothing to play";

    device.setClip(voice, &longClip);
    device.setVolume(voice, 0.5f);
    device.setPitch(voice, 0.0f);  // clamped, not an error
    device.setPitch(voice, 1.0f);
    device.play(voice);
    EXPECT_TRUE(device.isPlaying(voice));
    device.pause(voice);
    EXPECT_FALSE(device.isPlaying(voice));
    device.unpause(voice);
    EXPECT_TRUE(device.isPlaying(voice));
    device.setSuspended(true);
    EXPECT_TRUE(device.isPlaying(voice)) << "held, not stopped, while the app is away";
    device.setSuspended(false);
    EXPECT_TRUE(device.isPlaying(voice));
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice));
    device.unpause(voice);
    EXPECT_FALSE(device.isPlaying(voice)) << "unpause does not restart a stopped voice";

    // One-shots end by themselves; loops do not.
    const auto shot = device.createVoice(), loop = device.createVoice();
    device.setClip(shot, &blip);
    device.setClip(loop, &blip);
    device.setLoop(loop, true);
    device.play(shot);
    device.play(loop);
    waitWhilePlaying(device, shot, 2.0);
    EXPECT_FALSE(device.isPlaying(shot));
    EXPECT_TRUE(device.isPlaying(loop));

    // Music made after the first frame: a loop started on its still empty clip plays once it is filled.
    engine::AudioClip later;
    const auto music = device.createVoice();
    device.setClip(music, &later);
    device.setLoop(music, true);
    device.play(music);
    EXPECT_TRUE(device.isPlaying(music)) << "waits for its clip";
    EXPECT_TRUE(device.awaits(&later));
    EXPECT_FALSE(device.awaits(&blip)) << "a clip with samples is not waited for";
    later = blip;
    device.clipFilled(&later);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(device.isPlaying(music)) << "heard now";
    EXPECT_FALSE(device.awaits(&later));
    device.destroyVoice(music);

    // A device that is heard takes a filled clip at once, held by a voice or not, so that its
    // samples can go before the next piece of music is made.
    EXPECT_EQ(device.heard(), !device.silent());
    engine::AudioClip unheld = sine(0.05f);
    unheld.remake = [] { return sine(0.05f).samples; };
    device.clipFilled(&unheld);
    EXPECT_EQ(unheld.samples.empty(), device.heard());

    // A clip that can be made again lets its samples go once a device that is heard holds them;
    // a silent device holds nothing, so the clip keeps them.
    engine::AudioClip owned = sine(0.05f);
    const std::vector<std::int16_t> original = owned.samples;
    owned.remake = [] { return sine(0.05f).samples; };
    const auto holder = device.createVoice();
    device.setClip(holder, &owned);
    EXPECT_EQ(owned.samples.empty(), !device.silent());
    EXPECT_EQ(owned.seconds(), sine(0.05f).seconds()) << "its length stays known";
    device.play(holder);
    EXPECT_TRUE(device.isPlaying(holder));
    EXPECT_EQ(owned.pcm(), original) << "made again when asked for";
    device.destroyVoice(holder);

    // Voices are recycled; a destroyed one answers as stopped.
    device.destroyVoice(loop);
    EXPECT_FALSE(device.isPlaying(loop));
    const auto again = device.createVoice();
    EXPECT_EQ(again, loop);
    EXPECT_FALSE(device.isPlaying(again));
    EXPECT_FALSE(device.isPlaying(0));
    EXPECT_FALSE(device.isPlaying(999));
    device.play(999);  // unknown voices are ignored
    device.destroyVoice(voice);
    device.destroyVoice(shot);
    device.destroyVoice(again);
}

TEST(OpenALTest, PlayingASineWritesSoundToTheWaveFile) {
    desktop_test::TempDir dir;
    const std::string wav = dir.file("out.wav"), conf = dir.file("alsoft.conf");
    desktop_test::writeFile(conf, "[general]\ndrivers=wave\n[wave]\nfile=" + wav + "\n");
    std::string output;
    const int status =
        runIsolated("OpenALChild.DISABLED_PlaySine", {{"ALSOFT_CONF", conf}, {"ALSOFT_DRIVERS", std::nullopt}}, output);
    ASSERT_EQ(status, 0) << output;
    const double peak = peakOfWav(desktop_test::readFile(wav));
    EXPECT_GT(peak, 0.1) << "the recorded output is silent or unreadable";
}

// A page opens its sound at the first tap: the voices started before are heard from then on.
TEST(OpenALTest, RunsAndKeepsStateOnTheNullDriverAndWithoutAnyDevice) {
    for (const char* driver : {"null", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        std::string output;
        const int status = runIsolated("OpenALChild.DISABLED_VoiceStates",
                                       {{"ALSOFT_DRIVERS", driver},
                                        {"ALSOFT_CONF", std::nullopt},
                                        {"EXPECT_SILENT", std::string(driver) == "null" ? "0" : "1"}},
                                       output);
        EXPECT_EQ(status, 0) << output;
    }
}

// The output gain keeps a crowd of loud voices under full scale at once, and comes back slowly
// once they have ended.
TEST(OpenALTest, TheMixMakesRoomForACrowdAndRecoversAfterIt) {
    std::string output;
    const int status = runIsolated("OpenALChild.DISABLED_Headroom",
                                   {{"ALSOFT_DRIVERS", "null"}, {"ALSOFT_CONF", std::nullopt}}, output);
    EXPECT_EQ(status, 0) << output;
}

TEST(OpenALChild, DISABLED_Headroom) {
    OpenALAudioDevice device;
    ASSERT_FALSE(device.silent());
    const engine::AudioClip loud = sine(0.3f);
    std::vector<engine::AudioDevice::Voice> crowd;
    for (int i = 0; i < 3; ++i) {
        crowd.push_back(device.createVoice());
        device.setClip(crowd.back(), &loud);
        device.play(crowd.back());
    }
    const float held = device.outputGain();
    EXPECT_LT(held, 0.9f) << "three loud voices together need room";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device.update(0.05);
    EXPECT_LT(device.outputGain(), 0.9f) << "it comes back slowly";

    ASSERT_TRUE(waitForTheMixer(device, 0.4f)) << "the mixer never played the crowd out";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device.update(1.0);
    EXPECT_FLOAT_EQ(device.outputGain(), 1.0f) << "the crowd has ended: a second gives 8 dB back";
}

TEST(OpenALChild, DISABLED_PlaySine) {
    OpenALAudioDevice device;
    ASSERT_FALSE(device.silent());
    // What is heard is the device's own copy: the clip has let its samples go.
    engine::AudioClip clip = sine(0.3f);
    clip.remake = [] { return sine(0.3f).samples; };
    const auto voice = device.createVoice();
    device.setClip(voice, &clip);
    EXPECT_TRUE(clip.samples.empty());
    device.play(voice);
    EXPECT_TRUE(device.isPlaying(voice));
    waitWhilePlaying(device, voice, 5.0);
    EXPECT_FALSE(device.isPlaying(voice));
    device.close();  // the writer completes the file on close
    EXPECT_TRUE(device.silent());
}

TEST(OpenALChild, DISABLED_VoiceStates) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    {
        OpenALAudioDevice device;
        const bool expectSilent = std::string(std::getenv("EXPECT_SILENT")) == "1";
        EXPECT_EQ(device.silent(), expectSilent);
        EXPECT_EQ(lines.size(), expectSilent ? 1u : 0u) << "one line says the game runs silent";
        checkVoiceStates(device);
        device.close();
        checkVoiceStates(device);  // closed: silent, same behaviour
    }
    engine::setLogSink(previous);
}

}  // namespace
