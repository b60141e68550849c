/*
 * Carries WebAudioDevice's calls over to the page's JavaScript and holds no state itself: voice
 * numbers, buffer ids and the order of calls are the caller's to keep.
 */
#include "platform/webaudio/page_audio_graph.h"

#include <emscripten/emscripten.h>

// webaudio.js
extern "C" {
int zentrova_audio_open();
int zentrova_audio_resume();
void zentrova_audio_suspend(int on);
void zentrova_audio_gain(float gain);
int zentrova_audio_buffer(const std::int16_t* samples, int frames, int channels, int rate);
void zentrova_audio_start(int voice, int buffer, double offset, float volume, float rate, int loop);
void zentrova_audio_set(int voice, float volume, float rate, int loop);
void zentrova_audio_stop(int voice);
void zentrova_audio_forget(int voice);
}

namespace platform {

// Emscripten's clock counts milliseconds, so 2500 becomes 2.5 seconds. It runs without an audio
// context, which lets voices be timed before open().
double PageAudioGraph::now() { return emscripten_get_now() / 1000.0; }
bool PageAudioGraph::open() { return zentrova_audio_open() != 0; }
bool PageAudioGraph::resume() { return zentrova_audio_resume() != 0; }
void PageAudioGraph::suspend(bool on) { zentrova_audio_suspend(on ? 1 : 0); }
void PageAudioGraph::setMasterGain(float gain) { zentrova_audio_gain(gain); }

// WebAudioDevice lets the clip's samples go right after a nonzero id comes back, so the page must
// be done with them when this returns.
int PageAudioGraph::makeBuffer(const std::int16_t* samples, int frames, int channels, int rate) {
    return zentrova_audio_buffer(samples, frames, channels, rate);
}

void PageAudioGraph::start(int voice, int buffer, double offset, float volume, float rate, bool loop) {
    zentrova_audio_start(voice, buffer, offset, volume, rate, loop ? 1 : 0);
}

void PageAudioGraph::set(int voice, float volume, float rate, bool loop) {
    zentrova_audio_set(voice, volume, rate, loop ? 1 : 0);
}

void PageAudioGraph::stop(int voice) { zentrova_audio_stop(voice); }
void PageAudioGraph::forget(int voice) { zentrova_audio_forget(voice); }

}  // namespace platform
