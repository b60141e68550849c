// A one-off measurement, not a test: how long the built site takes from navigation to the game's
// first drawn frame on localhost, cold (a fresh profile) and warm (a reload), on the phone
// profile of the tests.   node tests/browser/measure.js [RUNS]
'use strict';

const s = require('./support');

async function main() {
  const runs = Number(process.argv[2] || 5);
  const server = await s.startServer();
  const rows = [];
  for (let i = 0; i < runs; i++) {
    const phone = await s.launchPhone();
    try {
      const page = await phone.page();
      for (const kind of ['cold', 'warm']) {
        if (kind === 'cold') await s.openGame(page, server.url);
        else {
          await page.reload();
          await s.waitFor(page, 'the first frame', () => window.zentrovaTimings && window.zentrovaTimings.firstFrame > 0);
        }
        const t = await page.evaluate(() => window.zentrovaTimings);
        rows.push({ kind, runtime: t.runtime, firstFrame: t.firstFrame });
      }
    } finally {
      await phone.close();
    }
  }
  await server.close();
  for (const kind of ['cold', 'warm']) {
    const of = rows.filter((r) => r.kind === kind);
    const median = (key) => of.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(of.length / 2)];
    console.log(`${kind}: first frame ${median('firstFrame').toFixed(0)} ms after navigation (median of ${of.length}; ` +
      `runtime ready at ${median('runtime').toFixed(0)} ms); all: ${of.map((r) => r.firstFrame.toFixed(0)).join(', ')}`);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
