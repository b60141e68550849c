// Records, replays and the daily planet on a phone: the summary card after a run, the records
// screen, a replay played back and leaving the store as it was, and the day's result shared.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

// Taps launch quickly until the planet is lost (quick taps crash soon enough).
async function tapUntilLost(page) {
  for (let i = 0; i < 300 && (await s.hook.get(page, 'GameManager.lost')) !== 1; ++i) {
    await s.tap(page, 'launchButton');
    await page.waitForTimeout(150);
  }
  assert.equal(await s.hook.get(page, 'GameManager.lost'), 1, 'the run was lost');
}

async function startFromModes(page, button) {
  await s.hook.waitActive(page, 'mainMenuPanel');
  await s.settle(page);
  await s.tap(page, 'PlayButton');
  await s.hook.waitActive(page, 'gameModesPanel');
  await page.waitForTimeout(600);  // past the guard against a second quick tap
  await s.tap(page, button);
  await s.hook.waitGet(page, 'time.scale', 1);
  await s.settle(page);
}

describe('records on a phone', { timeout: 300000 }, () => {
  let server, phone, page;

  before(async () => {
    server = await s.startServer();
    phone = await s.launchPhone();
    // The share sheet is the system's: record what the game hands it.
    await phone.context.addInitScript(() => {
      window.sharedTexts = [];
      navigator.share = (data) => {
        window.sharedTexts.push(data.text);
        return Promise.resolve();
      };
    });
    page = await phone.page();
    await s.openGame(page, server.url);
    await s.playFirstRun(page);
  });

  after(async () => {
    if (phone) await phone.close();
    if (server) await server.close();
  });

  it('tells how a planet went on a card that leaves the launch button free', async () => {
    for (let i = 0; i < 6; ++i) {
      await s.tap(page, 'launchButton');
      await page.waitForTimeout(600);
    }
    await s.hook.waitActive(page, 'summaryCard');
    await s.screenshot(page, 'records-1-level-summary.png');
    const card = await s.hook.locate(page, 'summaryCard');
    const pill = await s.hook.locate(page, 'LaunchPill');
    assert.ok(pill.y - card.y > 150, 'the card sits above the launch pill');
    await s.tap(page, 'SummaryMenu');
  });

  it('keeps an endless run among the records and replays it without writing', async () => {
    await startFromModes(page, 'EndlessButton');
    await tapUntilLost(page);
    await s.hook.waitActive(page, 'summaryCard');
    await s.screenshot(page, 'records-2-endless-summary.png');
    const score = await s.hook.get(page, 'GameManager.score');
    assert.equal(await s.hook.get(page, 'prefs.rec_e0_score'), score);
    await s.tap(page, 'SummaryMenu');
    await s.hook.waitActive(page, 'mainMenuPanel');
    await s.tap(page, 'RecordsButton');
    await s.hook.waitActive(page, 'recordsPanel');
    await s.screenshot(page, 'records-3-records.png');
    const stars = await s.hook.get(page, 'prefs.stars');

    await s.tap(page, 'endlessReplays[0]');
    await s.hook.waitActive(page, 'replayControls');
    await s.settle(page);
    await page.waitForTimeout(1500);
    await s.screenshot(page, 'records-4-replay.png');
    await s.tap(page, 'ReplaySpeed4');
    await s.hook.waitActive(page, 'recordsPanel', true, 120000);
    assert.equal(await s.hook.get(page, 'GameManager.score'), score, 'the replay came to the same score');
    assert.equal(await s.hook.get(page, 'prefs.rec_e1_used'), 0, 'the replay made no record of its own');
    assert.equal(await s.hook.get(page, 'prefs.stars'), stars);
    await s.tap(page, 'RecordsBack');
  });

  it('plays the daily planet and shares the day\'s result', async () => {
    await startFromModes(page, 'DailyButton');
    await tapUntilLost(page);
    await s.hook.waitActive(page, 'SummaryShare');
    await s.screenshot(page, 'records-5-daily-summary.png');
    await s.tap(page, 'SummaryShare');
    await s.waitFor(page, 'the shared text', () => window.sharedTexts.length === 1);
    const text = await page.evaluate(() => window.sharedTexts[0]);
    assert.match(text, /^Zentrova Daily \d{4}-\d\d-\d\d\n/);
    assert.ok(!/Planet [A-Z]\d/.test(text), 'no planet names: nothing spoiled');
    assert.equal(await s.hook.get(page, 'prefs.daily_streak'), 1);
    assert.deepEqual(phone.errors, []);
  });
});
