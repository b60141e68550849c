#pragma once
// What WebAudioDevice asks of the page's Web Audio: the page's functions on the web
// (PageAudioGraph), a recording in the tests.
#include <cstdint>

namespace platform {

class WebAudioGraph {
public:
    virtual ~WebAudioGraph() = default;
    // Seconds of a steady clock.
    virtual double now() = 0;
    // Makes the audio context and its master gain; false when the page has none or it fails.
    virtual bool open() = 0;
    // True when the output runs; otherwise asks the browser to let it (from a gesture it may).
    virtual bool resume() = 0;
    virtual void suspend(bool on) = 0;
    virtual void setMasterGain(float gain) = 0;
    // A buffer of interleaved samples; its id, 0 when the page refuses it.
    virtual int makeBuffer(const std::int16_t* samples, int frames, int channels, int rate) = 0;
    // The voice plays the buffer from `offset` seconds, instead of whatever it played.
    virtual void start(int voice, int buffer, double offset, float volume, float rate, bool loop) = 0;
    // A playing voice's volume, pitch and looping.
    virtual void set(int voice, float volume, float rate, bool loop) = 0;
    virtual void stop(int voice) = 0;
    // The voice is gone: its nodes leave the graph.
    virtual void forget(int voice) = 0;
};

}  // namespace platform
