// Installing to the home screen and playing offline: the manifest and its icons, and the service
// worker that caches the site under a versioned name and serves it without a network.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

describe('home screen and offline', { timeout: 120000 }, () => {
  let server, phone, page, firstVisit;

  before(async () => {
    server = await s.startServer();
    phone = await s.launchPhone();
    page = await phone.page();
    await s.openGame(page, server.url);
    await s.waitFor(page, 'the service worker', async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active);
    });
    firstVisit = server.served.slice();
  });

  after(async () => {
    if (phone) await phone.close();
    if (server) await server.close();
  });

  it('has a manifest for a portrait, standalone Zentrova with icons that exist', async () => {
    const found = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of manifest.icons) {
        const response = await fetch(new URL(icon.src, link.href));
        const bytes = new Uint8Array(await response.arrayBuffer());
        // A PNG's width and height sit in its header chunk.
        const view = new DataView(bytes.buffer);
        const png = bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47;
        icons.push({ ...icon, status: response.status, type: response.headers.get('content-type'),
          size: png ? `${view.getUint32(16)}x${view.getUint32(20)}` : 'any' });
      }
      return { manifest, icons, title: document.title, theme: document.querySelector('meta[name=theme-color]').content };
    });
    const m = found.manifest;
    assert.equal(m.name, 'Zentrova');
    assert.equal(m.version, await page.evaluate(() => document.querySelector('meta[name=version]').content));
    assert.equal(m.display, 'standalone');
    assert.equal(m.orientation, 'portrait');
    assert.equal(m.theme_color, found.theme);
    assert.equal(found.title, 'Zentrova');
    assert.ok(found.icons.some((i) => i.size === '512x512' && i.purpose === 'maskable'));
    for (const icon of found.icons) {
      assert.equal(icon.status, 200, icon.src);
      assert.equal(icon.size, icon.sizes, `${icon.src} is as large as the manifest says`);
    }
  });

  it('caches the site under a versioned name and starts without a network', async () => {
    // The first visit fetched what the game needs, not the pictures only an install asks for.
    assert.deepEqual(firstVisit.filter((f) => f.endsWith('.png')), [], 'no install icon on the first visit');
    // An install asks for the manifest's icons through the worker, which keeps them.
    await s.waitFor(page, 'the service worker in control', () => !!navigator.serviceWorker.controller);
    await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const touch = document.querySelector('link[rel=apple-touch-icon]').href;
      await Promise.all([touch, ...manifest.icons.map((icon) => new URL(icon.src, link.href))].map((url) => fetch(url)));
    });
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const requests = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
      return { names, files: requests.map((r) => new URL(r.url).pathname),
        version: document.querySelector('meta[name=version]').content };
    });
    const version = fs.readFileSync(path.join(path.dirname(s.SITE), 'version.txt'), 'utf8').trim();
    assert.equal(cached.version, version, 'the page carries the version CMake set');
    assert.equal(cached.names.length, 1, cached.names.join(', '));
    assert.match(cached.names[0], new RegExp(`^zentrova-${version.replace(/\./g, '\\.')}-[0-9a-f]{10}$`));
    // Every file of the site but the worker itself, icons included: a second visit needs no network.
    for (const file of ['/', ...s.siteFiles(s.SITE).filter((f) => f !== '/sw.js')])
      assert.ok(cached.files.includes(file), `${file} is cached`);

    await phone.context.setOffline(true);
    const before = server.served.length;
    try {
      await page.reload();
      await s.waitFor(page, 'the first frame offline', () => window.zentrovaTimings && window.zentrovaTimings.firstFrame > 0);
      await s.hook.waitActive(page, 'mainMenuPanel');
      await s.settle(page);
      // Only the page's check for a newer release may reach out (DevTools' offline mode does not
      // cover the browser's own worker update check).
      assert.deepEqual(server.served.slice(before).filter((f) => f !== '/sw.js'), [], 'nothing else was asked of the server');
      await s.screenshot(page, '7-offline.png');
    } finally {
      await phone.context.setOffline(false);
    }
    assert.deepEqual(phone.errors, []);
  });
});
