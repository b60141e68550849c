// The preferences in localStorage: progress survives a reload; what a tampering user or another
// script left there loads as missing with one log line; a browser that refuses to store
// costs the persistence, not the game.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

// Puts items into the site's localStorage before the game's first load (from a page of the same
// origin that is not the game).
async function plant(page, server, items) {
  await page.goto(server.blank);
  await page.evaluate((entries) => {
    localStorage.clear();
    for (const [k, v] of entries) localStorage.setItem(k, v);
  }, Object.entries(items));
}

describe('preferences in localStorage', { timeout: 180000 }, () => {
  let server;
  before(async () => { server = await s.startServer(); });
  after(async () => { if (server) await server.close(); });

  it('keeps the progress of the first run across a reload', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await s.openGame(page, server.url);
      await s.playFirstRun(page);
      await s.tap(page, 'launchButton');
      await s.waitFor(page, 'a launch', () => window.zentrova.get('GameManager.numberOfMissles') < 6);
      const stored = await page.evaluate(() => ({ ...localStorage }));
      assert.equal(stored['zentrova.first'], '1');
      assert.equal(stored['zentrova.firsttuto'], '1');
      assert.equal(stored['zentrova.width'], String(s.PHONE.width * s.PHONE.deviceScaleFactor));

      await page.reload();
      await s.waitFor(page, 'the first frame', () => window.zentrovaTimings && window.zentrovaTimings.firstFrame > 0);
      await s.settle(page);
      assert.equal(await s.hook.active(page, 'termsPanel'), false, 'no terms on the second run');
      assert.equal(await s.hook.active(page, 'tutoPanel'), false, 'no tutorial card either');
      assert.equal(await s.hook.get(page, 'prefs.firsttuto'), 1);
      assert.equal(await s.hook.get(page, 'prefs.level'), 0);
      assert.equal(await s.hook.active(page, 'mainMenuPanel'), true);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('reads hostile or corrupt items as missing, with one log line', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await plant(page, server, {
        'zentrova.first': '1',             // valid: no terms panel
        'zentrova.firsttuto': '1',
        'zentrova.miss3': '1',
        'zentrova.stars': '12abc',         // not a number
        'zentrova.score': '99999999999',   // past int32
        'zentrova.level': ' 3',            // padded
        'zentrova.sat2': '-00000000000000000001',  // too long, even though its first digits would parse
        'zentrova.gamemode': '7'.repeat(200000),   // huge
        'zentrova.bad key!': '5',          // not a key the game could write
        ['zentrova.' + 'k'.repeat(80)]: '1',
        'another.app': 'not ours',         // someone else's item: left alone, no complaint
      });
      await s.openGame(page, server.url);
      await s.settle(page);
      const expectMissing = { stars: 0, score: 0, level: 0, sat2: 0, gamemode: 0 };
      for (const [key, value] of Object.entries(expectMissing))
        assert.equal(await s.hook.get(page, `prefs.${key}`), value, key);
      assert.equal(await s.hook.get(page, 'prefs.miss3'), 1, 'valid items load');
      assert.equal(await s.hook.active(page, 'termsPanel'), false);
      const lines = (await s.pageLog(page)).filter((l) => l.startsWith('prefs:'));
      assert.equal(lines.length, 1, lines.join('\n'));
      assert.match(lines[0], /^prefs: 7 stored values not valid, read as missing/);
      assert.equal(await page.evaluate(() => localStorage.getItem('another.app')), 'not ours');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('plays on from memory when the browser refuses to store', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await page.addInitScript(() => {
        Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
      });
      await s.openGame(page, server.url);
      await s.hook.waitActive(page, 'termsPanel');
      await s.settle(page);
      // The player is told once, in the game's message pop-up, and plays on.
      await s.hook.waitActive(page, 'messageWindow');
      await s.tap(page, 'MessageClose');
      await s.hook.waitActive(page, 'messageWindow', false);
      await page.waitForTimeout(500);  // past the guard against a second quick tap after a screen change
      await s.tap(page, 'TermsAccept');
      await s.hook.waitActive(page, 'storyPanel');
      assert.equal(await s.hook.active(page, 'messageWindow'), false, 'told once');
      assert.equal(await s.hook.get(page, 'prefs.first'), 1, 'the game still reads what it wrote');
      const lines = (await s.pageLog(page)).filter((l) => l.startsWith('prefs:'));
      assert.deepEqual(lines, ['prefs: the browser refused to store progress (storage full?)']);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});
