// The page's sound as a player meets it: no output until the first tap, then the menu's track
// and the effects of taps, each effect ending by itself, and the output held while the page is away.
// What the game asks of Web Audio is watched from outside, on the browser's own objects.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

// A returning player with music and sound on.
async function openAsReturningPlayer(page, server) {
  await page.goto(server.blank);
  await page.evaluate(() => {
    localStorage.clear();
    for (const [k, v] of Object.entries({ first: '1', firsttuto: '1', music: '1', sound: '1', gra: '1' }))
      localStorage.setItem('zentrova.' + k, v);
  });
  await s.openGame(page, server.url);
  await s.hook.waitActive(page, 'mainMenuPanel');
  await s.settle(page);
}

// Records the audio contexts the page makes and every buffer source it starts: how long its
// buffer is, whether it loops, from where, and whether it was stopped or came to its end.
function watchAudio() {
  const seen = window.audioSeen = { contexts: [], sources: [] };
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...args) {
      super(...args);
      seen.contexts.push(this);
    }
  };
  const entries = new WeakMap();
  const { start, stop } = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function (when, offset) {
    const entry = { seconds: this.buffer.duration, loop: this.loop, offset: offset || 0, stopped: false, ended: false };
    seen.sources.push(entry);
    entries.set(this, entry);
    this.addEventListener('ended', () => { entry.ended = true; });
    return start.call(this, when, offset);
  };
  AudioBufferSourceNode.prototype.stop = function (...args) {
    entries.get(this).stopped = true;
    return stop.apply(this, args);
  };
}

const contextStates = (page) => page.evaluate(() => window.audioSeen.contexts.map((c) => c.state));
const sources = (page) => page.evaluate(() => window.audioSeen.sources);
const isTrack = (source) => source.loop && source.seconds > 10;

async function setHidden(page, hidden) {
  await page.evaluate((away) => {
    if (away) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

describe("the page's sound", { timeout: 300000 }, () => {
  let server;
  before(async () => { server = await s.startServer(); });
  after(async () => { if (server) await server.close(); });

  it('starts at the first tap with the menu track; an effect ends by itself; the output rests while the page is away', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await page.addInitScript(watchAudio);
      await openAsReturningPlayer(page, server);
      await page.waitForTimeout(500);
      assert.deepEqual(await contextStates(page), [], 'no audio context before the first tap');
      assert.equal(await s.hook.get(page, 'playing.music1'), 1, 'the menu track waits, started, for its music');

      await s.tap(page, 'SettingsButton');
      await s.waitFor(page, 'a running output', () => window.audioSeen.contexts.some((c) => c.state === 'running'));
      assert.equal((await contextStates(page)).length, 1, 'one context, made in the tap');
      const click = (await sources(page)).find((source) => !source.loop);
      assert.ok(click, "the tap's click is played");
      await s.hook.waitGet(page, 'playing.click', 0);
      await s.waitFor(page, 'the click to end', () => window.audioSeen.sources.find((source) => !source.loop).ended);

      await s.waitFor(page, 'the menu track', () => window.audioSeen.sources.some((x) => x.loop && x.seconds > 10));
      const track = (await sources(page)).find(isTrack);
      assert.equal(track.offset, 0, 'the track begins from its start once it is made');
      assert.equal(await s.hook.get(page, 'playing.music1'), 1);

      await setHidden(page, true);
      await s.waitFor(page, 'the output held', () => window.audioSeen.contexts[0].state === 'suspended');
      await page.waitForTimeout(300);
      const startsBefore = (await sources(page)).length;
      await setHidden(page, false);
      await s.waitFor(page, 'the output running again', () => window.audioSeen.contexts[0].state === 'running');
      await page.waitForTimeout(300);
      const after = await sources(page);
      assert.equal(after.length, startsBefore, 'the track goes on from its place: nothing is started again');
      assert.equal(after.find(isTrack).stopped, false);
      assert.equal(await s.hook.get(page, 'playing.music1'), 1);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('runs silent, with one line in the log, on a page without Web Audio', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await page.addInitScript(() => {
        delete window.AudioContext;
        delete window.webkitAudioContext;
      });
      await openAsReturningPlayer(page, server);
      await s.tap(page, 'SettingsButton');
      await s.hook.waitActive(page, 'settingsPanel');
      await s.settle(page);
      await s.tap(page, 'SettingsClose');
      await s.hook.waitActive(page, 'settingsPanel', false);
      await s.hook.waitGet(page, 'playing.click', 0);
      const lines = (await s.pageLog(page)).filter((line) => line.startsWith('audio:'));
      assert.deepEqual(lines, ['audio: the page has no Web Audio; running silent']);
      assert.equal(await s.hook.get(page, 'playing.music1'), 1, 'the menu track still counts as playing');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});
