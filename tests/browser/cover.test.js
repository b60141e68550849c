// The start cover's pictures are made by the page's workers (plain Web Workers running the game's
// own WebAssembly): the first frame is the very one the page makes by itself, and a browser whose
// workers refuse, fail or fail midway still starts, saying so once.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const s = require('./support');

// The same seed on every load (the cover's tiles pick their planets at random), and the first
// frame kept as the page drew it.
function keepFirstFrame() {
  const now = 1767225600000;
  Date.now = () => now;
  window.addEventListener('zentrova-running', () => {
    window.firstFramePicture = document.getElementById('canvas').toDataURL('image/png');
  });
}

// How the page's Worker behaves in each case.
const WORKERS = {
  'as the browser has them': () => {
    const Real = window.Worker;
    window.workers = { made: 0, ended: 0 };
    window.Worker = class extends Real {
      constructor(url) {
        super(url);
        window.workers.made++;
      }
      terminate() {
        window.workers.ended++;
        super.terminate();
      }
    };
  },
  'missing': () => { delete window.Worker; },
  'whose constructor throws': () => {
    window.Worker = function () { throw new DOMException('refused', 'SecurityError'); };
  },
  'of which one errs as it starts': () => {
    const Real = window.Worker;
    let made = 0;
    window.Worker = class extends Real {
      constructor(url) {
        super(url);
        if (++made === 2) setTimeout(() => this.dispatchEvent(new ErrorEvent('error', { message: 'broken on purpose' })));
      }
    };
  },
  'of which one dies on its first job': () => {
    const Real = window.Worker;
    let made = 0;
    window.Worker = class extends Real {
      constructor(url) {
        super(url);
        this.dies = ++made === 3;
      }
      postMessage(message, transfer) {
        if (this.dies && message && message.job !== undefined) {
          this.terminate();
          setTimeout(() => this.dispatchEvent(new ErrorEvent('error', { message: 'died on purpose' })), 50);
          return;
        }
        super.postMessage(message, transfer);
      }
    };
  },
};

describe('the cover made by the page\'s workers', { timeout: 300000 }, () => {
  let server;
  before(async () => { server = await s.startServer(); });
  after(async () => { if (server) await server.close(); });

  async function firstFrame(name) {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      await page.addInitScript(keepFirstFrame);
      await page.addInitScript(WORKERS[name]);
      await s.openGame(page, server.url);
      await s.hook.waitActive(page, 'termsPanel');
      const picture = await page.evaluate(() => window.firstFramePicture);
      fs.writeFileSync(path.join(s.shots, `cover-${name.replace(/\W+/g, '-')}.png`), Buffer.from(picture.split(',')[1], 'base64'));
      const told = phone.logs.filter((line) => /picture workers/.test(line));
      return { picture, told, errors: phone.errors, workers: await page.evaluate(() => window.workers) };
    } finally {
      await phone.close();
    }
  }

  let alone;
  before(async () => { alone = await firstFrame('missing'); });

  it('draws the first frame the page draws by itself, and terminates the workers', async () => {
    assert.ok(alone.picture && alone.picture.length > 1000, 'the first frame was kept');
    const made = await firstFrame('as the browser has them');
    assert.deepEqual(made.told, [], 'the workers made the cover');
    assert.ok(made.workers.made > 0);
    assert.equal(made.workers.ended, made.workers.made, 'every worker ended with the cover made');
    assert.deepEqual(made.errors, []);
    assert.ok(made.picture === alone.picture, 'the same first frame, pixel for pixel');
  });

  for (const name of ['whose constructor throws', 'of which one errs as it starts', 'of which one dies on its first job']) {
    it(`starts with workers ${name}, with one line saying so`, async () => {
      const made = await firstFrame(name);
      assert.equal(made.told.length, 1, made.told.join(' | '));
      assert.deepEqual(made.errors, []);
      assert.ok(made.picture === alone.picture, 'the same first frame, pixel for pixel');
    });
  }
});
