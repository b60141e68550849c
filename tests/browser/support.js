// Shared by the browser tests: a static server for the built site, Debian's chromium as a phone,
// and the game's page hook (window.zentrova) wrapped for taps and waits.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const zlib = require('node:zlib');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const SITE = path.resolve(process.env.ZENTROVA_WEB_SITE || path.join(__dirname, '../../build-web/site'));

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

function requireSite(site = SITE) {
  assert.ok(fs.existsSync(path.join(site, 'index.html')) && fs.existsSync(path.join(site, 'sw.js')),
    `no web build in ${site}: run tools/build-web.sh first`);
}

// The files of a site a browser may ask for ('/index.html', '/icons/...'): all but the compressed copies.
function siteFiles(site, folder = '') {
  return fs.readdirSync(path.join(site, folder), { withFileTypes: true }).flatMap((entry) => {
    const name = `${folder}/${entry.name}`;
    if (entry.isDirectory()) return siteFiles(site, name);
    return /\.(gz|br)$/.test(name) ? [] : [name];
  });
}

const BLANK = '/__blank';

// Serves the site on 127.0.0.1 at a free port, as a static host would: the .br or .gz copy beside a
// file when the browser takes it. served lists every path requested; setting `site` on the result
// serves another build from then on (an update).
async function startServer() {
  requireSite();
  const served = [];
  const result = { site: SITE };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    served.push(url.pathname);
    if (url.pathname === BLANK) {
      // A page of the site's origin that is not the game, for tests that prepare its storage.
      res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><link rel="icon" href="data:,"><title>blank</title>');
      return;
    }
    const site = result.site;
    let file = path.normalize(path.join(site, decodeURIComponent(url.pathname)));
    if (!file.startsWith(site)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    const accepts = String(req.headers['accept-encoding'] || '');
    const encoding = [['br', '.br'], ['gzip', '.gz']].find(([name, suffix]) =>
      new RegExp(`\\b${name}\\b`).test(accepts) && fs.existsSync(file + suffix));
    fs.readFile(encoding ? file + encoding[1] : file, (error, data) => {
      if (error) {
        res.writeHead(404).end('not found');
        return;
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding[0];
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return Object.assign(result, {
    url: `http://127.0.0.1:${port}/`,
    blank: `http://127.0.0.1:${port}${BLANK}`,
    served,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  });
}

// Debian's chromium from PATH; playwright never downloads a browser here.
function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('chromium is not on PATH (Debian package: chromium)');
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };
const PHONE_DEVICE = { viewport: { width: PHONE.width, height: PHONE.height }, deviceScaleFactor: PHONE.deviceScaleFactor,
  isMobile: true, hasTouch: true };
const DESKTOP_DEVICE = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

// A fresh profile, a phone-sized touch screen (or the device given), WebGL through SwiftShader.
// Every page of the context reports uncaught errors and console errors into `errors`.
async function launchPhone(device = PHONE_DEVICE) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrova-browser-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args,
    ...device,
  });
  const errors = [];
  const logs = [];
  const watch = (page) => {
    page.on('pageerror', (e) => errors.push(`pageerror: ${e.message}`));
    page.on('console', (m) => {
      logs.push(m.text());
      if (m.type() === 'error') errors.push(`console.error: ${m.text()}`);
    });
  };
  context.pages().forEach(watch);
  context.on('page', watch);
  return {
    context,
    errors,
    logs,
    page: () => context.pages()[0] || context.newPage(),
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Generous: the tests share the machine with builds and other tests, and SwiftShader draws on the CPU.
const TIMEOUT = 60000;

async function waitFor(page, what, predicate, arg, timeout = TIMEOUT) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 50 });
  } catch (e) {
    throw new Error(`timed out waiting for ${what}`);
  }
}

// Loads the game and waits for its first drawn frame.
async function openGame(page, url) {
  await page.goto(url);
  await waitFor(page, 'the first frame', () => window.zentrovaTimings && window.zentrovaTimings.firstFrame > 0);
}

const hook = {
  locate: (page, name) => page.evaluate((n) => window.zentrova.locate(n), name),
  active: (page, name) => page.evaluate((n) => window.zentrova.active(n), name),
  get: (page, field) => page.evaluate((f) => window.zentrova.get(f), field),
  waitActive: (page, name, active = true, timeout) =>
    waitFor(page, `${name} ${active ? 'active' : 'inactive'}`, ([n, a]) => window.zentrova.active(n) === a, [name, active], timeout),
  waitGet: (page, field, value, timeout) =>
    waitFor(page, `${field} = ${value}`, ([f, v]) => window.zentrova.get(f) === v, [field, value], timeout),
};

// A finger tap on a named control, where the game draws it.
// Taps come as a player's do: a finger coming down within a moment of a tap that changed the
// screen is taken for part of a double tap and ignored (the game's guard is 0.35 s).
const TAP_GUARD_MS = 400;
const lastTaps = new WeakMap();
async function tap(page, name) {
  const wait = (lastTaps.get(page) || 0) + TAP_GUARD_MS - Date.now();
  if (wait > 0) await page.waitForTimeout(wait);
  const at = await hook.locate(page, name);
  assert.ok(at, `no control named ${name}`);
  await page.touchscreen.tap(at.x, at.y);
  lastTaps.set(page, Date.now());
}

// Taps through the first run: the terms, the story, the tutorial card, into level 0 in play.
async function playFirstRun(page) {
  await hook.waitActive(page, 'termsPanel');
  await settle(page);
  await tap(page, 'TermsAccept');
  await hook.waitActive(page, 'storyPanel');
  await tap(page, 'StorySkip');
  await hook.waitActive(page, 'storyPanel', false);
  await hook.waitActive(page, 'tutoPanel');
  await tap(page, 'TutorialCard');
  await hook.waitGet(page, 'GameManager.gameInProgress', 1);
  await hook.waitGet(page, 'time.scale', 1);
  await settle(page);
}

// Waits for the menu's transition overlay to uncover the screen (it takes the taps meanwhile).
async function settle(page) {
  await hook.waitActive(page, 'animationBlock', false);
  await waitFor(page, 'the planet change to end', () => window.zentrova.get('GameManager.transition') !== 1);
}

// The game's log lines in the page (a release build writes none to the console).
const pageLog = (page) => page.evaluate(() => window.zentrovaLog || []);

// Screenshots go to ZENTROVA_SCREENSHOTS when set, else to a temp folder that is kept for a look.
const shots = process.env.ZENTROVA_SCREENSHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'zentrova-shots-'));
fs.mkdirSync(shots, { recursive: true });
async function screenshot(page, name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return file;
}

// Retries check (an async function returning true when done) until it passes or time runs out.
async function eventually(what, check, timeout = TIMEOUT) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// The page as the player sees it: a screenshot decoded to RGBA, read at CSS pixels.
function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
      assert.equal(body[8], 8, '8-bit PNG');
    } else if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (row[i] + predictor) & 0xff;
    }
    for (let x = 0; x < width; x++)
      for (let k = 0; k < 4; k++) out[(y * width + x) * 4 + k] = k < channels ? row[x * channels + k] : 255;
    previous = row;
  }
  return { width, height, rgba: out };
}

async function look(page) {
  const image = decodePng(await page.screenshot());
  const scale = image.width / page.viewportSize().width;
  return {
    ...image,
    at(x, y) {
      const i = (Math.floor(y * scale) * image.width + Math.floor(x * scale)) * 4;
      return { r: image.rgba[i], g: image.rgba[i + 1], b: image.rgba[i + 2] };
    },
    // How many distinct colours (to 1/16) a region shows: a blank or black canvas shows one.
    colours(x0, y0, x1, y1) {
      const seen = new Set();
      for (let y = y0; y < y1; y += 4)
        for (let x = x0; x < x1; x += 4) {
          const p = this.at(x, y);
          seen.add(((p.r >> 4) << 8) | ((p.g >> 4) << 4) | (p.b >> 4));
        }
      return seen.size;
    },
  };
}

module.exports = { siteFiles, PHONE_DEVICE, pageLog, look, eventually, SITE, PHONE, DESKTOP_DEVICE, startServer, launchPhone, openGame, waitFor, hook, tap, playFirstRun, settle, screenshot, shots };
