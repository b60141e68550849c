// A measurement, not a test: the web figures of the benchmark table, on the phone profile of the
// tests, each a median of RUNS fresh visits, printed as `key=value` lines (zentrova-bench reads them).
//   node tests/browser/measure.js [RUNS] [--compare DIR]
// first-frame-ms       navigation start to the game's first drawn frame, cold (a fresh profile)
// warm-first-frame-ms  the same after a reload (files from the cache)
// uncovered-ms         navigation start to the first frame without the start cover: the first screen takes taps
// visit-kb             every file the visit fetched as a gzip-only client gets it: the site's .gz copy
//                      where there is one (what the host sends), else the file itself
// making-script-ms-per-frame, making-frames-over-budget   the first 10 s of play, waiting for a tap:
//                      the music is being made between frames then (from the first tap on)
// script-ms-per-frame  main-thread script time per displayed frame over 10 s of play once all is made
// frames-over-budget   frames later than 16.7 ms (+ 2 ms of timer slack) in those 10 s, after the first second
// heap-mib             the wasm heap after that play (it only grows, so this is its peak)
// draws-play, draws-levels, draws-shop   draw calls of a frame in play, the level selector, the shop
// With --compare DIR, the page DIR/index.html (served from DIR) is measured the same way (first frame =
// its `window.firstFrame`, script time and late frames over 10 s), printed with the prefix compare-.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const s = require('./support');

const PLAY_SECONDS = 10;

const median = (values) => {
  const v = values.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
};

// Frame times and script time over `seconds`, while `act` keeps the page busy.
async function frames(page, seconds, act) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.evaluate(() => {
    window.__frameTimes = [];
    const step = (t) => {
      window.__frameTimes.push(t);
      if (!window.__stopFrames) requestAnimationFrame(step);
    };
    window.__stopFrames = false;
    requestAnimationFrame(step);
  });
  const script = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
  const before = await script();
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (act) await act();
    await page.waitForTimeout(250);
  }
  const after = await script();
  const times = await page.evaluate(() => {
    window.__stopFrames = true;
    return window.__frameTimes;
  });
  await cdp.detach();
  const settled = times.filter((t) => t - times[0] >= 1000);
  let over = 0;
  for (let i = 1; i < settled.length; i++) if (settled[i] - settled[i - 1] > 16.7 + 2) over++;
  return { scriptMsPerFrame: ((after - before) * 1000) / Math.max(1, times.length - 1), over, count: times.length };
}

function gzippedKb(files) {
  let bytes = 0;
  for (const f of new Set(files)) {
    const file = path.join(s.SITE, f === '/' ? 'index.html' : decodeURIComponent(f));
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
    bytes += fs.statSync(fs.existsSync(`${file}.gz`) ? `${file}.gz` : file).size;
  }
  return bytes / 1024;
}

async function drawsOf(page) {
  await s.settle(page);
  const values = [];
  for (let i = 0; i < 10; i++) {
    values.push(await page.evaluate(() => window.zentrova.get('renderer.drawCalls')));
    await page.waitForTimeout(50);
  }
  return median(values);
}

async function gameRun(server) {
  const phone = await s.launchPhone();
  try {
    const page = await phone.page();
    const servedBefore = server.served.length;
    await s.openGame(page, server.url);
    const t = await page.evaluate(() => window.zentrovaTimings);
    const visit = server.served.slice(servedBefore);
    // Watched a frame at a time in the page, so the moment is not rounded to the test's polling.
    const uncovered = await page.evaluate(() => new Promise((resolve) => {
      const look = (now) => (window.zentrova.active('animationBlock') ? requestAnimationFrame(look) : resolve(now));
      requestAnimationFrame(look);
    }));
    await s.playFirstRun(page);
    const drawsPlay = await drawsOf(page);
    const box = { x: s.PHONE.width / 2, y: s.PHONE.height * 0.7 };
    // The music is made between frames from the first tap on; meanwhile the game waits for a tap.
    const making = await frames(page, PLAY_SECONDS);
    await s.waitFor(page, 'every track made',
      () => ['music1', 'music2', 'music3'].every((n) => window.zentrova.get(`clip.${n}`) !== 0), undefined, 600000);
    // Then play as it runs once the library is complete: the frames' own cost.
    const play = await frames(page, PLAY_SECONDS, () => page.touchscreen.tap(box.x, box.y));
    const heap = await page.evaluate(() => window.Module && window.Module.HEAPU8 ? window.Module.HEAPU8.length : NaN);

    await page.reload();
    await s.waitFor(page, 'the first frame', () => window.zentrovaTimings && window.zentrovaTimings.firstFrame > 0);
    const warm = (await page.evaluate(() => window.zentrovaTimings)).firstFrame;
    await s.settle(page);
    // A tap, then the panel it opens (or closes), given a moment to take the next tap.
    const open = async (control, panel, active = true) => {
      await s.tap(page, control);
      await s.hook.waitActive(page, panel, active);
      await page.waitForTimeout(500);
    };
    await open('PlayButton', 'gameModesPanel');
    await open('ModeButton0', 'levelSelectorPanel');
    const drawsLevels = await drawsOf(page);
    await open('LevelSelectorBack', 'levelSelectorPanel', false);
    await open('GameModesBack', 'gameModesPanel', false);
    await open('ShopButton', 'shopPanel');
    const drawsShop = await drawsOf(page);
    return { firstFrame: t.firstFrame, warm, uncovered, visitKb: gzippedKb(visit), heapMib: heap / (1024 * 1024),
      scriptMs: play.scriptMsPerFrame, over: play.over, makingScriptMs: making.scriptMsPerFrame, makingOver: making.over,
      drawsPlay, drawsLevels, drawsShop };
  } finally {
    await phone.close();
  }
}

async function compareRun(url) {
  const phone = await s.launchPhone();
  try {
    const page = await phone.page();
    await page.goto(url);
    await s.waitFor(page, 'the first frame', () => window.firstFrame > 0);
    const firstFrame = await page.evaluate(() => window.firstFrame);
    const run = await frames(page, PLAY_SECONDS);
    return { firstFrame, scriptMs: run.scriptMsPerFrame, over: run.over };
  } finally {
    await phone.close();
  }
}

// A plain static server for the comparison page's folder.
async function serveFolder(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(dir, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(dir) || !fs.existsSync(file)) return res.writeHead(404).end();
    const type = { '.html': 'text/html', '.js': 'text/javascript' }[path.extname(file)] || 'application/octet-stream';
    res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

async function main() {
  const args = process.argv.slice(2);
  const compareAt = args.indexOf('--compare');
  const compareDir = compareAt >= 0 ? path.resolve(args.splice(compareAt, 2)[1]) : null;
  const runs = Number(args[0] || 3);
  const server = await s.startServer();
  const compare = compareDir ? await serveFolder(compareDir) : null;
  const game = [], other = [];
  try {
    // Side by side: each run measures both, so both see the same load on the machine.
    for (let i = 0; i < runs; i++) {
      game.push(await gameRun(server));
      if (compare) other.push(await compareRun(compare.url));
    }
  } finally {
    await server.close();
    if (compare) await compare.close();
  }
  const of = (rows, key) => median(rows.map((r) => r[key]));
  const line = (key, value, digits = 1) => console.log(`${key}=${Number(value).toFixed(digits)}`);
  console.log(`runs=${runs}`);
  line('first-frame-ms', of(game, 'firstFrame'), 0);
  line('warm-first-frame-ms', of(game, 'warm'), 0);
  line('uncovered-ms', of(game, 'uncovered'), 0);
  line('visit-kb', of(game, 'visitKb'));
  line('heap-mib', of(game, 'heapMib'));
  line('script-ms-per-frame', of(game, 'scriptMs'), 2);
  line('frames-over-budget', of(game, 'over'), 0);
  line('making-script-ms-per-frame', of(game, 'makingScriptMs'), 2);
  line('making-frames-over-budget', of(game, 'makingOver'), 0);
  line('draws-play', of(game, 'drawsPlay'), 0);
  line('draws-levels', of(game, 'drawsLevels'), 0);
  line('draws-shop', of(game, 'drawsShop'), 0);
  if (compare) {
    line('compare-first-frame-ms', of(other, 'firstFrame'), 0);
    line('compare-script-ms-per-frame', of(other, 'scriptMs'), 2);
    line('compare-frames-over-budget', of(other, 'over'), 0);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
