// The page's sound output (an emscripten --js-library) for platform/webaudio/webaudio_device.cpp:
// one AudioContext with a master gain, an AudioBuffer per clip, and per voice a gain node fed by a
// buffer source node for each start (a source node plays once). Nothing here runs by itself: the
// device calls in when a voice changes, and a source that reaches its end stops on its own.
// Closure knows the Web Audio names from its browser definitions; they keep their names.

mergeInto(LibraryManager.library, {
  $ZentrovaAudio: {
    context: null,
    master: null,
    buffers: [null],  // by id; 0 is none
    voices: {},       // by voice: its gain node and the source playing into it
    // A voice's source stops and leaves the graph (one that has ended may be stopped again).
    silence: function (v) {
      if (!v.source) return;
      try { v.source.stop(); } catch (e) {}
      v.source.disconnect();
      v.source = null;
    },
  },

  zentrova_audio_open__deps: ['$ZentrovaAudio'],
  zentrova_audio_open: function () {
    var A = ZentrovaAudio;
    var Context = window['AudioContext'] || window['webkitAudioContext'];
    if (!Context) return 0;
    try {
      A.context = new Context();
      A.master = A.context.createGain();
      A.master.connect(A.context.destination);
      return 1;
    } catch (e) {
      A.context = null;
      return 0;
    }
  },

  // 1 when the output runs; otherwise asks the browser to let it run (from a gesture it may).
  zentrova_audio_resume__deps: ['$ZentrovaAudio'],
  zentrova_audio_resume: function () {
    var context = ZentrovaAudio.context;
    if (context.state === 'running') return 1;
    context.resume().catch(function () {});
    return 0;
  },

  zentrova_audio_suspend__deps: ['$ZentrovaAudio'],
  zentrova_audio_suspend: function (on) {
    var context = ZentrovaAudio.context;
    (on ? context.suspend() : context.resume()).catch(function () {});
  },

  zentrova_audio_gain__deps: ['$ZentrovaAudio'],
  zentrova_audio_gain: function (gain) { ZentrovaAudio.master.gain.value = gain; },

  // Interleaved 16-bit samples of the wasm heap into a new buffer's channels, straight into the
  // buffer's own arrays. Returns its id, 0 when the browser refuses it (a rate it cannot play).
  zentrova_audio_buffer__deps: ['$ZentrovaAudio'],
  zentrova_audio_buffer: function (samples, frames, channels, rate) {
    var A = ZentrovaAudio, buffer;
    try {
      buffer = A.context.createBuffer(channels, frames, rate);
    } catch (e) {
      return 0;
    }
    for (var c = 0; c < channels; c++) {
      var data = buffer.getChannelData(c);
      for (var i = 0, k = (samples >> 1) + c; i < frames; i++, k += channels) data[i] = HEAP16[k] / 32768;
    }
    A.buffers.push(buffer);
    return A.buffers.length - 1;
  },

  // The voice plays the buffer from `offset` seconds, instead of whatever it played.
  zentrova_audio_start__deps: ['$ZentrovaAudio'],
  zentrova_audio_start: function (voice, buffer, offset, volume, rate, loop) {
    var A = ZentrovaAudio, v = A.voices[voice];
    if (!v) {
      v = A.voices[voice] = { gain: A.context.createGain(), source: null };
      v.gain.connect(A.master);
    }
    A.silence(v);
    var source = v.source = A.context.createBufferSource();
    source.buffer = A.buffers[buffer];
    source.playbackRate.value = rate;
    source.loop = !!loop;
    v.gain.gain.value = volume;
    source.connect(v.gain);
    source.start(0, offset);
  },

  // A playing voice's volume, pitch and looping.
  zentrova_audio_set__deps: ['$ZentrovaAudio'],
  zentrova_audio_set: function (voice, volume, rate, loop) {
    var v = ZentrovaAudio.voices[voice];
    if (!v) return;
    v.gain.gain.value = volume;
    if (!v.source) return;
    v.source.playbackRate.value = rate;
    v.source.loop = !!loop;
  },

  zentrova_audio_stop__deps: ['$ZentrovaAudio'],
  zentrova_audio_stop: function (voice) {
    var v = ZentrovaAudio.voices[voice];
    if (v) ZentrovaAudio.silence(v);
  },

  // The voice is gone: its nodes leave the graph.
  zentrova_audio_forget__deps: ['$ZentrovaAudio'],
  zentrova_audio_forget: function (voice) {
    var A = ZentrovaAudio, v = A.voices[voice];
    if (!v) return;
    A.silence(v);
    v.gain.disconnect();
    delete A.voices[voice];
  },
});
