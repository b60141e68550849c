#pragma once
// The page's Web Audio, through the functions of webaudio.js (an emscripten --js-library).
#include "platform/webaudio/webaudio_graph.h"

namespace platform {

class PageAudioGraph final : public WebAudioGraph {
public:
    double now() override;
    bool open() override;
    bool resume() override;
    void suspend(bool on) override;
    void setMasterGain(float gain) override;
    int makeBuffer(const std::int16_t* samples, int frames, int channels, int rate) override;
    void start(int voice, int buffer, double offset, float volume, float rate, bool loop) override;
    void set(int voice, float volume, float rate, bool loop) override;
    void stop(int voice) override;
    void forget(int voice) override;
};

}  // namespace platform
