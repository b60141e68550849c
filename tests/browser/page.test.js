// What the page does for the game beyond the canvas: links in a new tab and mail through the
// page, the graphics setting as the canvas's backing size, the closing screen on quit, and the
// mouse on a desktop browser.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

// A returning player on this phone, as the first run leaves the store.
const RETURNING = {
  first: 1, firsttuto: 1, miss0: 1, sat0: 1, music: 1, sound: 1, 'level_m-1': 1, 'level_s-1': 1, gra: 1,
  width: s.PHONE.width * s.PHONE.deviceScaleFactor, height: s.PHONE.height * s.PHONE.deviceScaleFactor,
};

async function openAsReturningPlayer(page, server, changes = {}) {
  await page.goto(server.blank);
  await page.evaluate((items) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(items)) localStorage.setItem('zentrova.' + k, String(v));
  }, { ...RETURNING, ...changes });
  await s.openGame(page, server.url);
  await s.hook.waitActive(page, 'mainMenuPanel');
  await s.settle(page);
}

describe('the page around the game', { timeout: 300000 }, () => {
  let server;
  before(async () => { server = await s.startServer(); });
  after(async () => { if (server) await server.close(); });

  it("makes the music only once a tap lets sound start, a track at a time, the menu's first", async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await openAsReturningPlayer(page, server, { gamemode: 2 });  // the menu plays the third track
      const tracks = () => page.evaluate(() => ['music1', 'music2', 'music3'].map((n) => window.zentrova.get(`clip.${n}`)));
      await page.waitForTimeout(1000);
      assert.deepEqual(await tracks(), [0, 0, 0], 'nothing is heard yet, so no music is made');
      await s.tap(page, 'SettingsButton');
      await s.waitFor(page, 'a track', () => ['music1', 'music2', 'music3'].some((n) => window.zentrova.get(`clip.${n}`) !== 0));
      assert.deepEqual(await tracks(), [0, 0, 2], "the menu's track first, handed to the output");
      await s.waitFor(page, 'the next track', () => window.zentrova.get('clip.music1') !== 0);
      assert.deepEqual(await tracks(), [2, 0, 2], 'then the others, in order, each handed over when made');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('opens the game link in a new tab and the contact mail through the page', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      // Record instead of leaving the machine: no request may go to a real host.
      await page.addInitScript(() => {
        window.opened = [];
        window.open = (url, target) => { window.opened.push({ url: String(url), target }); return {}; };
        HTMLAnchorElement.prototype.click = function () {
          window.opened.push({ url: this.href, target: this.target || 'anchor', rel: this.rel });
        };
      });
      await openAsReturningPlayer(page, server);
      await s.tap(page, 'LinkButton');
      await s.tap(page, 'ContactButton');
      await s.waitFor(page, 'two links', () => window.opened.length >= 2);
      const opened = await page.evaluate(() => window.opened);
      assert.equal(opened.length, 2);
      assert.deepEqual(opened[0], { url: 'https://zentrova.game/', target: '_blank', rel: 'noopener noreferrer' });
      assert.equal(opened[1].target, 'anchor');
      assert.equal(opened[1].rel, 'noopener noreferrer');
      assert.match(opened[1].url, /^mailto:[^?]+@[^?]+\?subject=Zentrova&body=$/);
      assert.ok(new URL(page.url()).pathname.endsWith('/'), 'the game page stays');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('draws at half resolution with the graphics setting, the canvas keeping its CSS size', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await openAsReturningPlayer(page, server);
      const canvas = () => page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { w: c.width, h: c.height, cssW: c.getBoundingClientRect().width, cssH: c.getBoundingClientRect().height };
      });
      const full = { w: RETURNING.width, h: RETURNING.height, cssW: s.PHONE.width, cssH: s.PHONE.height };
      assert.deepEqual(await canvas(), full);
      await s.tap(page, 'SettingsButton');
      await s.hook.waitActive(page, 'settingsPanel');
      await s.settle(page);
      await s.tap(page, 'graphicToggle');
      await s.waitFor(page, 'the half-size canvas', (w) => document.getElementById('canvas').width === w, RETURNING.width / 2);
      assert.deepEqual(await canvas(), { ...full, w: RETURNING.width / 2, h: RETURNING.height / 2 });
      assert.equal(await s.hook.get(page, 'prefs.gra'), 0);
      await page.waitForTimeout(200);
      await s.screenshot(page, '8-half-resolution.png');
      // The controls are where they were: the next tap still hits the toggle.
      await s.tap(page, 'graphicToggle');
      await s.waitFor(page, 'the full-size canvas', (w) => document.getElementById('canvas').width === w, RETURNING.width);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('draws again after the browser lost and restored the WebGL context', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await openAsReturningPlayer(page, server);
      const play = await s.hook.locate(page, 'PlayButton');
      const isButtonBlue = (p) => p.b > 180 && p.r < 120;
      assert.ok(isButtonBlue((await s.look(page)).at(play.x, play.y)), 'the Play button is drawn');
      await page.evaluate(() => {
        window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      await page.waitForTimeout(500);
      await page.evaluate(() => window.loseContext.restoreContext());
      await s.eventually('the Play button drawn again', async () => isButtonBlue((await s.look(page)).at(play.x, play.y)));
      const after = await s.look(page);
      assert.ok(after.colours(0, 0, s.PHONE.width, s.PHONE.height) > 50, 'textures and text came back');
      await s.screenshot(page, '11-context-restored.png');
      const lines = (await s.pageLog(page)).filter((l) => l.startsWith('display:'));
      assert.deepEqual(lines, ['display: the WebGL context was lost; waiting for it to come back']);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('sizes the canvas by the stored setting and the size recorded at the first run', async () => {
    const W = RETURNING.width, H = RETURNING.height;
    const cases = [
      { name: 'full', store: { gra: 1 }, width: W },
      { name: 'half', store: { gra: 0 }, width: W / 2 },
      { name: 'full, recorded with the phone turned', store: { gra: 1, width: H, height: W }, width: W },
      { name: 'half, recorded with the phone turned', store: { gra: 0, width: H, height: W }, width: W / 2 },
      { name: 'full, recorded with the browser bar taking a tenth', store: { gra: 1, height: Math.round(H * 0.9) }, width: W },
      { name: 'a stored setting that is neither', store: { gra: 7 }, width: W },
    ];
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      for (const c of cases) {
        await openAsReturningPlayer(page, server, c.store);
        const size = await page.evaluate(() => {
          const canvas = document.getElementById('canvas');
          return { w: canvas.width, cssW: canvas.getBoundingClientRect().width };
        });
        assert.deepEqual(size, { w: c.width, cssW: s.PHONE.width }, c.name);
      }
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('picks the first run\'s graphics default from the device memory the browser reports', async () => {
    const W = RETURNING.width;
    const cases = [
      { memory: 2, gra: 0, width: W / 2 },          // 2 GiB: half resolution
      { memory: 8, gra: 1, width: W },
      { memory: undefined, gra: 1, width: W },      // not told (Safari, Firefox): taken as 4 GiB
    ];
    const phone = await s.launchPhone();
    try {
      for (const c of cases) {
        const page = await phone.context.newPage();
        await page.addInitScript((gib) => {
          Object.defineProperty(Navigator.prototype, 'deviceMemory', { configurable: true, get: () => gib });
        }, c.memory);
        await page.goto(server.blank);
        await page.evaluate(() => localStorage.clear());
        await s.openGame(page, server.url);
        const seen = { gra: await s.hook.get(page, 'prefs.gra'), width: await page.evaluate(() => document.getElementById('canvas').width) };
        assert.deepEqual(seen, { gra: c.gra, width: c.width }, `deviceMemory ${c.memory}`);
        await page.close();
      }
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('shows the closing screen when the player quits, and stops the game', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await openAsReturningPlayer(page, server);
      await s.tap(page, 'ExitButton');
      await s.hook.waitActive(page, 'exitMenuPanel');
      await s.settle(page);
      await s.tap(page, 'ExitConfirm');
      await s.waitFor(page, 'the closing screen', () => getComputedStyle(document.getElementById('closing')).display !== 'none');
      const state = await page.evaluate(() => ({
        canvas: getComputedStyle(document.getElementById('stage')).visibility,
        text: document.getElementById('closing').innerText,
      }));
      assert.equal(state.canvas, 'hidden');
      assert.match(state.text, /Thanks for playing/);
      await s.screenshot(page, '9-closing.png');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('takes mouse clicks on a desktop browser, letterboxed in a landscape window', async () => {
    const desktop = await s.launchPhone(s.DESKTOP_DEVICE);
    try {
      const page = await desktop.page();
      await s.openGame(page, server.url);
      await s.hook.waitActive(page, 'termsPanel');
      await s.settle(page);
      await s.screenshot(page, '10-desktop.png');
      const at = await s.hook.locate(page, 'TermsAccept');
      assert.ok(at.x > 400 && at.x < 880, `the play area sits in the middle (${at.x})`);
      await page.mouse.click(at.x, at.y);
      await s.hook.waitActive(page, 'storyPanel');
      assert.equal(await s.hook.active(page, 'termsPanel'), false);
      assert.deepEqual(desktop.errors, []);
    } finally {
      await desktop.close();
    }
  });
});
