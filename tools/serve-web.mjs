// Serves build-web/site on 127.0.0.1 for a phone or a browser: node tools/serve-web.mjs [PORT] [FOLDER]
// A plain static server, as a host would be set up: files only from the site folder, no listing;
// the .br or .gz copy when the browser takes it (Content-Encoding); names with a content hash kept
// for a year, index.html and sw.js checked on every visit.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const port = Number(process.argv[2] ?? 8080);
const site = resolve(process.argv[3] ?? fileURLToPath(new URL('../build-web/site', import.meta.url)));
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};
const hashed = /\.[0-9a-f]{10}\.[a-z]+$/;

async function firstReadable(candidates) {
  for (const [file, encoding] of candidates) {
    try {
      return { body: await readFile(file), encoding };
    } catch {}
  }
  return null;
}

createServer(async (req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
  if (!file.startsWith(site + '/')) {
    res.writeHead(403).end();
    return;
  }
  const accepts = String(req.headers['accept-encoding'] ?? '');
  const candidates = [];
  if (/\bbr\b/.test(accepts)) candidates.push([file + '.br', 'br']);
  if (/\bgzip\b/.test(accepts)) candidates.push([file + '.gz', 'gzip']);
  candidates.push([file, null]);
  const found = await firstReadable(candidates);
  if (!found) {
    res.writeHead(404).end();
    return;
  }
  const headers = {
    'Content-Type': types[extname(file)] ?? 'application/octet-stream',
    'Cache-Control': hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'Vary': 'Accept-Encoding',
  };
  if (found.encoding) headers['Content-Encoding'] = found.encoding;
  res.writeHead(200, headers).end(found.body);
}).listen(port, '127.0.0.1', () => console.log(`Zentrova: http://127.0.0.1:${port}/ (${site})`));
