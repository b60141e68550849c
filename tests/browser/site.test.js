// The site as a host serves it: names that carry their content's hash, compressed copies that are
// the same files, a Content-Security-Policy the game runs under untouched, and offline play that
// survives an update to a new release.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

const BUILD = path.dirname(s.SITE);
const ASSEMBLE = path.join(__dirname, '../../tools/assemble-site.mjs');

describe('the deployable site', { timeout: 240000 }, () => {
  let server;
  before(async () => { server = await s.startServer(); });
  after(async () => { if (server) await server.close(); });

  it('names every file but the page and the worker by its content, with identical .gz and .br copies', () => {
    const files = s.siteFiles(s.SITE);
    assert.ok(files.some((f) => /^\/zentrova\.[0-9a-f]{10}\.wasm$/.test(f)), files.join(' '));
    for (const file of files) {
      const bytes = fs.readFileSync(path.join(s.SITE, file));
      if (file !== '/index.html' && file !== '/sw.js') {
        const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
        assert.match(file, new RegExp(`\\.${hash}\\.[a-z]+$`), `${file} carries its hash`);
      }
      for (const [suffix, inflate] of [['.gz', zlib.gunzipSync], ['.br', zlib.brotliDecompressSync]]) {
        const copy = path.join(s.SITE, file + suffix);
        if (fs.existsSync(copy)) assert.ok(inflate(fs.readFileSync(copy)).equals(bytes), `${file}${suffix}`);
      }
    }
    for (const file of ['/index.html', '/sw.js', files.find((f) => f.endsWith('.wasm'))])
      assert.ok(fs.existsSync(path.join(s.SITE, `${file}.gz`)) && fs.existsSync(path.join(s.SITE, `${file}.br`)), file);
  });

  it('is assembled again from the same build byte for byte, compressed copies too', () => {
    const again = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrova-same-site-'));
    try {
      execFileSync(process.execPath, [ASSEMBLE, BUILD, path.join(again, 'site')], { stdio: 'ignore' });
      const all = (site) => fs.readdirSync(site, { recursive: true }).filter((f) => fs.statSync(path.join(site, f)).isFile()).sort();
      const files = all(s.SITE);
      assert.deepEqual(all(path.join(again, 'site')), files);
      for (const file of files)
        assert.ok(fs.readFileSync(path.join(again, 'site', file)).equals(fs.readFileSync(path.join(s.SITE, file))), file);
    } finally {
      fs.rmSync(again, { recursive: true, force: true });
    }
  });

  it('gives the module only settings the glue reads', () => {
    const boot = fs.readFileSync(path.join(__dirname, '../../platform/web/shell/boot.js'), 'utf8');
    const given = [...boot.match(/window\.Module = \{([\s\S]*?)\n  \};/)[1].matchAll(/^ {4}(\w+):/gm)].map((m) => m[1]);
    const cmake = fs.readFileSync(path.join(__dirname, '../../CMakeLists.txt'), 'utf8');
    const read = cmake.match(/-sINCOMING_MODULE_JS_API=\[([^\]]*)\]/)[1].split(',');
    assert.ok(given.length > 0);
    assert.deepEqual(given.filter((key) => !read.includes(key)), [], 'settings the glue would ignore');
  });

  it('runs under a Content-Security-Policy without inline script and without one violation', async () => {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await page.addInitScript(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
      });
      await s.openGame(page, server.url);
      await s.hook.waitActive(page, 'termsPanel');
      const found = await page.evaluate(() => ({
        policy: document.querySelector('meta[http-equiv=Content-Security-Policy]')?.content ?? '',
        inline: [...document.scripts].filter((script) => !script.src).length,
        violations: window.violations.slice(),
      }));
      const scripts = found.policy.split(';').map((d) => d.trim()).find((d) => d.startsWith('script-src')) ?? '';
      assert.deepEqual(scripts.split(/\s+/).sort(), ['script-src', "'self'", "'wasm-unsafe-eval'"].sort());
      assert.ok(!/unsafe-inline|unsafe-eval'/.test(found.policy.replace("'wasm-unsafe-eval'", '')), found.policy);
      assert.equal(found.inline, 0, 'no inline script');
      assert.deepEqual(found.violations, []);
      assert.deepEqual(phone.errors, []);

      // The policy is in force: an injected inline script does not run, and says so.
      const ran = await page.evaluate(async () => {
        const script = document.createElement('script');
        script.textContent = 'window.injected = true';
        document.body.appendChild(script);
        await new Promise((resolve) => setTimeout(resolve, 100));
        return { injected: window.injected === true, violations: window.violations.length };
      });
      assert.deepEqual(ran, { injected: false, violations: 1 });
    } finally {
      await phone.close();
    }
  });

  it('plays offline after an update from the previous release', async () => {
    const next = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrova-next-site-'));
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      const state = () => page.evaluate(async () => ({
        version: document.querySelector('meta[name=version]').content,
        caches: await caches.keys(),
      }));
      const controlled = () => s.waitFor(page, 'the service worker in control', () => !!navigator.serviceWorker.controller);
      await s.openGame(page, server.url);
      await controlled();
      const first = await state();
      assert.equal(first.caches.length, 1);
      // An installed game's icons, kept by the worker when the install asked for them.
      const icon = await page.evaluate(async () => {
        const href = document.querySelector('link[rel=apple-touch-icon]').href;
        return (await fetch(href)).ok ? new URL(href).pathname : '';
      });

      // The next release: the same game under another version, served from now on. The page asks
      // for it as every start of the game does (a browser also checks by itself now and then;
      // under a test's DevTools connection Chromium checks no more after a reload).
      const version = `${first.version}-next`;
      execFileSync(process.execPath, [ASSEMBLE, BUILD, path.join(next, 'site'), '--version', version]);
      server.site = path.join(next, 'site');
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await s.waitFor(page, 'the new release cached and the old cache gone', async ([old, wanted]) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] !== old && names[0].startsWith(`zentrova-${wanted}-`);
      }, [first.caches[0], version]);
      await page.reload();
      await s.waitFor(page, 'the first frame of the new release', () => window.zentrovaTimings && window.zentrovaTimings.firstFrame > 0);
      assert.equal((await state()).version, version);
      const iconKept = await page.evaluate(async (name) => !!(await caches.match(name)), icon);
      assert.ok(iconKept, `${icon} came along to the new release's cache`);

      await phone.context.setOffline(true);
      const asked = server.served.length;
      await page.reload();
      await s.waitFor(page, 'the first frame offline', () => window.zentrovaTimings && window.zentrovaTimings.firstFrame > 0);
      await s.hook.waitActive(page, 'mainMenuPanel');
      const offline = await state();
      assert.equal(offline.version, version);
      assert.equal(offline.caches.length, 1);
      // Only the page's check for a newer release may reach out (DevTools' offline mode does not
      // cover the browser's own worker update check).
      assert.deepEqual(server.served.slice(asked).filter((f) => f !== '/sw.js'), [], 'nothing else was asked of the server');
      await s.screenshot(page, 'site-offline-after-update.png');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.context.setOffline(false);
      await phone.close();
      fs.rmSync(next, { recursive: true, force: true });
    }
  });
});
