// Playing like a phone game: a double tap acts once, lists follow the finger and fling, every
// window shape is filled, a hit is felt (shake, flash, buzz) unless the system asks for less
// motion, the screen is kept awake only while a game runs, and a second visit needs no network.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

// A returning player: the terms, the story and the tutorial are behind them.
async function returning(page, server) {
  await page.goto(server.blank);
  await page.evaluate(() => {
    localStorage.clear();
    for (const [k, v] of Object.entries({ first: '1', firsttuto: '1', music: '0', sound: '0', gra: '1' }))
      localStorage.setItem('zentrova.' + k, v);
  });
  await s.openGame(page, server.url);
  await s.hook.waitActive(page, 'mainMenuPanel');
  await s.settle(page);
}

// Records what the page asks of the phone: buzzes and the wake lock.
async function recordPhone(page) {
  await page.addInitScript(() => {
    window.phoneCalls = [];
    navigator.vibrate = (ms) => { window.phoneCalls.push(`vibrate ${ms}`); return true; };
    const wakeLock = {
      request: (type) => {
        window.phoneCalls.push(`lock ${type}`);
        return Promise.resolve({
          released: false,
          addEventListener() {},
          release() { window.phoneCalls.push('release'); return Promise.resolve(); },
        });
      },
    };
    Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => wakeLock });
  });
}
const phoneCalls = (page) => page.evaluate(() => window.phoneCalls.slice());

// A finger drag through the DevTools protocol: down, `steps` moves of (dx, dy) a frame apart, an
// optional rest, then up.
async function drag(page, cdp, from, { dx = 0, dy = 0, steps = 10, restMs = 0 }) {
  const point = (i) => [{ x: from.x + (dx * i) / steps, y: from.y + (dy * i) / steps }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i) });
    await page.waitForTimeout(16);
  }
  if (restMs) await page.waitForTimeout(restMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Into level 0 of the first mode from the main menu, with the levels list on the way.
async function openLevelList(page) {
  await s.tap(page, 'PlayButton');
  await s.hook.waitActive(page, 'gameModesPanel');
  await page.waitForTimeout(500);  // past the double-tap guard
  await s.tap(page, 'ModeButton0');
  await s.hook.waitActive(page, 'levelSelectorPanel');
  await page.waitForTimeout(500);
}

// A tap on a named control with a finger, or with the mouse where the screen takes no touch.
async function press(page, name, touch) {
  const at = await s.hook.locate(page, name);
  assert.ok(at, `no control named ${name}`);
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

// Whether a strip of the screen is a black margin: one colour, near black.
// A margin is a flat dark fill: every pixel of it one exact colour. (A backdrop's edge may be as dark,
// but its noise and stars still vary from pixel to pixel.)
function blackStrip(seen, x0, y0, x1, y1) {
  const p = seen.at(x0, y0);
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const q = seen.at(x, y);
      if (q.r !== p.r || q.g !== p.g || q.b !== p.b) return false;
    }
  return p.r + p.g + p.b < 24;
}

describe('playing like a phone game', { timeout: 600000 }, () => {
  let server;

  before(async () => { server = await s.startServer(); });
  after(async () => { if (server) await server.close(); });

  it('takes a quick double tap on Play as one tap', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await returning(page, server);
      const play = await s.hook.locate(page, 'PlayButton');
      await page.touchscreen.tap(play.x, play.y);
      await page.waitForTimeout(120);
      await page.touchscreen.tap(play.x, play.y);  // lands on the game-modes screen just opened
      await page.waitForTimeout(1000);
      assert.equal(await s.hook.active(page, 'gameModesPanel'), true);
      assert.equal(await s.hook.active(page, 'levelSelectorPanel'), false, 'the second tap did nothing');
      assert.equal(await s.hook.active(page, 'mapPanel'), false);
      assert.equal(await s.hook.get(page, 'GameManager.gameInProgress'), 0);
      // A moment later, a tap acts as ever.
      await s.tap(page, 'ModeButton0');
      await s.hook.waitActive(page, 'levelSelectorPanel');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('scrolls the level list with the finger, never tapping a card, and flings it', async () => {
    // At one device pixel per CSS pixel: SwiftShader then draws faster than a flick's moves come.
    const phone = await s.launchPhone({ ...s.PHONE_DEVICE, deviceScaleFactor: 1 });
    try {
      const page = await phone.page();
      await returning(page, server);
      await openLevelList(page);
      const cdp = await phone.context.newCDPSession(page);
      const list = await s.hook.locate(page, 'LevelList');
      assert.equal(await s.hook.get(page, 'scroll.LevelList'), 1, 'the list starts at the top');

      // Pulled down past the top, it gives, springs back to the top, and taps nothing.
      await drag(page, cdp, list, { dy: 300, steps: 10, restMs: 100 });
      await s.eventually('the list back at the top', async () => (await s.hook.get(page, 'scroll.LevelList')) === 1);
      assert.equal(await s.hook.active(page, 'levelSelectorPanel'), true);

      // A slow drag that rests before lifting: the list follows and stays, no level starts.
      await drag(page, cdp, list, { dy: -250, steps: 12, restMs: 250 });
      await page.waitForTimeout(300);
      const dragged = await s.hook.get(page, 'scroll.LevelList');
      assert.ok(dragged < 1, `the list moved with the finger (${dragged})`);
      await page.waitForTimeout(400);
      assert.equal(await s.hook.get(page, 'scroll.LevelList'), dragged, 'a rested finger throws nothing');
      assert.equal(await s.hook.active(page, 'levelSelectorPanel'), true, 'no card was tapped');
      assert.equal(await s.hook.get(page, 'GameManager.gameInProgress'), 0);
      await s.screenshot(page, 'phone-dragged.png');

      // A quick flick: the list carries on after the finger is gone, then comes to rest. The
      // moves and the lift are sent back to back, so a busy machine cannot make it a slow drag.
      const flick = (i) => [{ x: list.x, y: list.y - 40 * i }];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: flick(0) });
      await Promise.all([1, 2, 3, 4].map((i) => cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: flick(i) }))
        .concat([cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] })]));
      const lifted = await s.hook.get(page, 'scroll.LevelList');
      await page.waitForTimeout(600);
      const carried = await s.hook.get(page, 'scroll.LevelList');
      assert.ok(carried < lifted - 0.01, `the fling carried on (${lifted} then ${carried})`);
      await s.eventually('the fling to stop', async () => {
        const a = await s.hook.get(page, 'scroll.LevelList');
        await page.waitForTimeout(200);
        return a === (await s.hook.get(page, 'scroll.LevelList'));
      });
      assert.equal(await s.hook.active(page, 'levelSelectorPanel'), true, 'still no card tapped');

      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('fills every window shape: phone, tablet, desktop and a turned phone', async () => {
    const shapes = [
      { name: 'phone', device: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
      { name: 'tablet', device: { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true } },
      { name: 'desktop', device: s.DESKTOP_DEVICE },
      { name: 'turned-phone', device: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
    ];
    for (const shape of shapes) {
      const phone = await s.launchPhone(shape.device);
      try {
        const page = await phone.page();
        await returning(page, server);
        const { width: w, height: h } = shape.device.viewport;
        for (const screen of ['menu', 'play']) {
          if (screen === 'play') {
            const touch = !!shape.device.hasTouch;
            await press(page, 'PlayButton', touch);
            await s.hook.waitActive(page, 'gameModesPanel');
            await page.waitForTimeout(500);  // past the double-tap guard
            await press(page, 'EndlessButton', touch);
            await s.hook.waitGet(page, 'GameManager.gameInProgress', 1);
            await s.settle(page);
            await page.waitForTimeout(600);
          }
          const file = await s.screenshot(page, `phone-shape-${shape.name}-${screen}.png`);
          const seen = await s.look(page);
          const strip = Math.max(4, Math.round(Math.min(w, h) * 0.03));
          for (const [side, box] of Object.entries({
            left: [0, 0, strip, h], right: [w - strip, 0, w, h], top: [0, 0, w, strip], bottom: [0, h - strip, w, h],
          }))
            assert.ok(!blackStrip(seen, ...box), `${shape.name} ${screen}: the ${side} edge is not a black margin (${file})`);
          // The play area keeps its layout inside: its controls are on the screen.
          const control = await s.hook.locate(page, screen === 'menu' ? 'PlayButton' : 'iconMenu');
          assert.ok(control.x > 0 && control.x < w && control.y > 0 && control.y < h, `${screen} controls on screen`);
        }
        assert.deepEqual(phone.errors, []);
      } finally {
        await phone.close();
      }
    }
  });

  // Level 0 with every missile launched at once: they crash into each other's satellites.
  async function crashEverything(page, keepFrames = false) {
    await s.playFirstRun(page);
    const seen = { offset: 0, flash: 0 };
    await page.evaluate(() => {
      window.feltMost = { offset: 0, flash: 0 };
      const watch = () => {
        window.feltMost.offset = Math.max(window.feltMost.offset, window.zentrova.get('camera.offset'));
        window.feltMost.flash = Math.max(window.feltMost.flash, window.zentrova.get('alpha.HitFlash'));
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    const at = await s.hook.locate(page, 'launchButton');
    for (let i = 0; i < 6; i++) await page.touchscreen.tap(at.x, at.y + 150);
    if (keepFrames) {
      // A frame of a hit, for a look: taken as soon as the flash shows.
      await s.waitFor(page, 'a flash', () => window.zentrova.get('alpha.HitFlash') > 0.1, undefined, 10000)
        .then(() => s.screenshot(page, 'phone-hit.png'), () => {});
    }
    await s.hook.waitGet(page, 'GameManager.lost', 1, 30000);
    await page.waitForTimeout(500);
    Object.assign(seen, await page.evaluate(() => window.feltMost));
    return seen;
  }

  it('shakes, flashes and buzzes on a hit, buzzes longer on the loss', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await recordPhone(page);
      await s.openGame(page, server.url);
      const felt = await crashEverything(page, true);
      const calls = (await phoneCalls(page)).filter((c) => c.startsWith('vibrate'));
      assert.ok(calls.length >= 2, calls.join(', '));
      assert.equal(calls[calls.length - 1], 'vibrate 220', 'the loss');
      assert.ok(calls.slice(0, -1).every((c) => c === 'vibrate 40'), calls.join(', '));
      assert.ok(felt.offset > 0, 'the view shook');
      assert.ok(felt.flash > 0, 'the screen flashed');
      await s.screenshot(page, 'phone-loss.png');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('honours the system asking for less motion: no shake, no flash, still a buzz', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await recordPhone(page);
      await page.emulateMedia({ reducedMotion: 'reduce' });
      await s.openGame(page, server.url);
      const felt = await crashEverything(page);
      assert.equal(felt.offset, 0, 'no shake');
      assert.equal(felt.flash, 0, 'no flash');
      assert.ok((await phoneCalls(page)).some((c) => c === 'vibrate 40'), 'still a buzz');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('keeps the screen awake while a game runs, not when paused, in the menu or away', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await recordPhone(page);
      await s.openGame(page, server.url);
      const locks = async () => (await phoneCalls(page)).filter((c) => c === 'lock screen' || c === 'release');
      await s.playFirstRun(page);
      await s.eventually('the lock taken', async () => (await locks()).join() === 'lock screen');
      await page.keyboard.press('Escape');  // paused, the menu over the game
      await s.hook.waitGet(page, 'time.scale', 0);
      await s.eventually('the lock released', async () => (await locks()).join() === 'lock screen,release');
      await page.keyboard.press('Escape');  // back in play
      await s.hook.waitGet(page, 'time.scale', 1);
      await s.eventually('taken again', async () => (await locks()).length === 3);
      // The page goes away: the game pauses and lets the screen sleep.
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.evaluate(() => {
        delete document.hidden;
        delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await s.hook.waitGet(page, 'time.scale', 0);
      await s.eventually('released once away', async () => (await locks()).slice(-1)[0] === 'release');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('writes nothing to the console in the release build', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await s.openGame(page, server.url);
      await s.playFirstRun(page);
      await page.keyboard.press('Escape');
      await s.hook.waitGet(page, 'time.scale', 0);
      assert.ok((await s.pageLog(page)).length > 0, 'the game did log, to the page');
      // Chromium's own notes about its software GL are not the page's.
      const ours = phone.logs.filter((l) => !l.startsWith('[.WebGL-'));
      assert.deepEqual(ours, [], `nothing on the console: ${ours.join(' | ')}`);
    } finally {
      await phone.close();
    }
  });

  it('needs no network at all on a second visit', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await s.openGame(page, server.url);
      await s.waitFor(page, 'the service worker', async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!(registration && registration.active && navigator.serviceWorker.controller);
      }).catch(async () => {
        await page.reload();  // the first visit's page is not yet under the worker
        await s.waitFor(page, 'the service worker in control', () => !!navigator.serviceWorker.controller);
      });
      const before = server.served.length;
      await page.reload();
      await s.waitFor(page, 'the first frame', () => window.zentrovaTimings && window.zentrovaTimings.firstFrame > 0);
      await page.waitForTimeout(1000);
      assert.deepEqual(server.served.slice(before), [], 'every file came from the cache');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});
