// The game on a phone-sized touch screen: the first run by taps, launching, the back button,
// Escape, the page going to the background, and several fingers on the glass.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

describe('playing on a phone', { timeout: 180000 }, () => {
  let server, phone, page;

  before(async () => {
    server = await s.startServer();
    phone = await s.launchPhone();
    page = phone.context.pages()[0] || (await phone.context.newPage());
    await s.openGame(page, server.url);
  });

  after(async () => {
    if (phone) await phone.close();
    if (server) await server.close();
  });

  it('fills the screen in device pixels, with no page scroll', async () => {
    const layout = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, scrollH: document.documentElement.scrollHeight,
               innerH: innerHeight, splash: getComputedStyle(document.getElementById('splash')).opacity };
    });
    assert.equal(layout.cssW, s.PHONE.width);
    assert.equal(layout.cssH, s.PHONE.height);
    assert.equal(layout.w, s.PHONE.width * s.PHONE.deviceScaleFactor);
    assert.equal(layout.h, s.PHONE.height * s.PHONE.deviceScaleFactor);
    assert.ok(layout.scrollH <= layout.innerH, 'nothing to scroll');
    await s.waitFor(page, 'the splash to fade', () => getComputedStyle(document.getElementById('splash')).opacity === '0');
    // The canvas shows the game, not a blank page: the terms' Accept button is where the hook says.
    await s.settle(page);
    const accept = await s.hook.locate(page, 'TermsAccept');
    const seen = await s.look(page);
    const p = seen.at(accept.x, accept.y + 20);
    assert.ok(p.b > 180 && p.r < 120, `the Accept button is drawn there (${JSON.stringify(p)})`);
    assert.ok(seen.colours(0, 0, s.PHONE.width, s.PHONE.height) > 30);
  });

  it('goes from the terms to level 0 in play by taps', async () => {
    await s.hook.waitActive(page, 'termsPanel');
    await s.settle(page);
    await s.screenshot(page, '1-terms.png');
    await s.tap(page, 'TermsAccept');
    await s.hook.waitActive(page, 'storyPanel');
    await page.waitForTimeout(1500);  // a few letters of the story
    await s.screenshot(page, '2-story.png');
    await s.tap(page, 'StorySkip');
    await s.hook.waitActive(page, 'storyPanel', false);
    assert.equal(await s.hook.active(page, 'tutoPanel'), true, 'the tutorial card follows the story');
    await s.screenshot(page, '3-tutorial.png');
    await s.tap(page, 'TutorialCard');
    await s.hook.waitGet(page, 'GameManager.gameInProgress', 1);
    await s.hook.waitGet(page, 'time.scale', 1);
    await s.settle(page);
    assert.equal(await s.hook.get(page, 'GameManager.currentLevel'), 0);
    assert.equal(await s.hook.get(page, 'prefs.firsttuto'), 1);
    await s.screenshot(page, '4-level0.png');
  });

  it('launches one missile per tap, and one per finger when two fingers overlap', async () => {
    const missiles = () => s.hook.get(page, 'GameManager.numberOfMissles');
    const start = await missiles();
    assert.ok(start >= 3, `level 0 has missiles to launch (${start})`);

    await s.tap(page, 'launchButton');
    await s.waitFor(page, 'a launch', (n) => window.zentrova.get('GameManager.numberOfMissles') === n, start - 1);
    await page.waitForTimeout(150);
    await s.screenshot(page, '5-launch.png');
    await page.waitForTimeout(400);
    assert.equal(await missiles(), start - 1, 'one tap, one missile (no made-up mouse click on top)');

    // Finger 1 goes down, finger 2 goes down beside it, finger 1 lifts, then finger 2: two taps.
    const at = await s.hook.locate(page, 'launchButton');
    const one = { x: at.x - 60, y: at.y + 120, id: 1 };
    const two = { x: at.x + 60, y: at.y + 120, id: 2 };
    const cdp = await phone.context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [one] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [one, two] });
    await page.waitForTimeout(100);
    // A touch end lifts the fingers it no longer lists: here finger 1.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [two] });
    await s.waitFor(page, 'the first finger\'s tap', (n) => window.zentrova.get('GameManager.numberOfMissles') === n, start - 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await s.waitFor(page, 'the second finger\'s tap', (n) => window.zentrova.get('GameManager.numberOfMissles') === n, start - 3);
    await page.waitForTimeout(500);
    assert.equal(await missiles(), start - 3, 'two fingers, two missiles');
    await cdp.detach();
  });

  it('pauses on the back button and on Escape, which also resume', async () => {
    await s.settle(page);
    assert.equal(await s.hook.get(page, 'time.scale'), 1);
    await page.evaluate(() => history.back());
    await s.hook.waitGet(page, 'time.scale', 0);
    assert.equal(await s.hook.active(page, 'mainMenuPanel'), true, 'the menu shows over the paused game');
    await s.screenshot(page, '6-paused.png');
    // Still on the game's page: the back button went to the game, not to the previous site.
    assert.ok(new URL(page.url()).pathname.endsWith('/'), page.url());

    await s.settle(page);
    await page.keyboard.press('Escape');
    await s.hook.waitGet(page, 'time.scale', 1);
    await s.settle(page);
    await page.keyboard.press('Escape');
    await s.hook.waitGet(page, 'time.scale', 0);
    await s.settle(page);
    await page.keyboard.press('Escape');
    await s.hook.waitGet(page, 'time.scale', 1);
    // A second back press is caught too (the page put its history entry back).
    await s.settle(page);
    await page.evaluate(() => history.back());
    await s.hook.waitGet(page, 'time.scale', 0);
  });

  it('pauses when the page is hidden', async () => {
    await s.settle(page);
    await page.keyboard.press('Escape');
    await s.hook.waitGet(page, 'time.scale', 1);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal(await s.hook.get(page, 'time.scale'), 0, 'paused at once, before the next frame');
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForTimeout(300);
    assert.equal(await s.hook.get(page, 'time.scale'), 0, 'coming back leaves the game paused behind the menu');
    assert.equal(await s.hook.active(page, 'mainMenuPanel'), true);
  });

  it('logged no uncaught error', () => {
    assert.deepEqual(phone.errors, []);
  });
});
