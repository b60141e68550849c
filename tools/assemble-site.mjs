// Assembles the web site from the emscripten build and the page shell, ready for any static host:
//   node tools/assemble-site.mjs BUILD_FOLDER SITE_FOLDER [--version V]
// Every file but index.html and sw.js gets its content hash in its name (name.HASH.ext), so a
// release never mixes with a cached older one; the shell's @file:NAME@ marks become those names
// and @VERSION@ the game's version (BUILD_FOLDER/version.txt, written by CMake; --version only
// stands in for another release in the tests). The service worker lists every file the game
// needs for offline play under a cache named by the version and the build, and apart from them
// the install icons (the manifest's pictures, only wanted when a browser installs the game),
// which it keeps when they are asked for instead of downloading them on every first visit.
// Beside each compressible file go a .gz and a .br copy for servers that send them as they are;
// the .gz is made by zopfli (Debian's `zopfli`), a few percent smaller than zlib's best and read
// by every gzip client. Both copies are deterministic (zopfli's header carries no time), so one
// build always gives the same site.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';

const usage = 'usage: node tools/assemble-site.mjs BUILD_FOLDER SITE_FOLDER [--version V]';
const args = process.argv.slice(2);
const [build, site] = args;
let version;
if (args.length === 4 && args[2] === '--version') version = args[3];
else if (args.length !== 2) {
  console.error(usage);
  process.exit(2);
}
const shell = join(dirname(fileURLToPath(import.meta.url)), '../platform/web/shell');
version ??= readFileSync(join(build, 'version.txt'), 'utf8').trim();
if (!/^[0-9A-Za-z.+-]+$/.test(version)) {
  console.error(`assemble-site: "${version}" is not a version`);
  process.exit(2);
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex');
const withHash = (name, bytes) => name.replace(/(\.[^./]+)$/, `.${hashOf(bytes).slice(0, 10)}$1`);

// The site's files by their plain name: bytes, and the name they are served under.
const files = new Map();
const add = (name, bytes, hashed = true) => files.set(name, { bytes, served: hashed ? withHash(name, bytes) : name });

// Fills in a shell template: only names already added can be referred to.
function fill(name) {
  const text = readFileSync(join(shell, name), 'utf8')
    .replaceAll('@VERSION@', version)
    .replace(/@file:([^@]+)@/g, (_, file) => {
      if (!files.has(file)) throw new Error(`${name} refers to ${file}, which the site does not have (yet)`);
      return files.get(file).served;
    });
  return Buffer.from(text);
}

add('zentrova.wasm', readFileSync(join(build, 'zentrova.wasm')));
add('zentrova.js', readFileSync(join(build, 'zentrova.js')));
add('page.css', readFileSync(join(shell, 'page.css')));
const drawn = mkdtempSync(join(tmpdir(), 'zentrova-icons-'));
try {
  execFileSync(process.execPath, [join(shell, 'make_icons.mjs'), drawn], { stdio: 'inherit' });
  for (const icon of readdirSync(drawn).sort()) add(`icons/${icon}`, readFileSync(join(drawn, icon)));
} finally {
  rmSync(drawn, { recursive: true, force: true });
}
add('worker.js', fill('worker.js'));
add('boot.js', fill('boot.js'));
add('manifest.webmanifest', fill('manifest.webmanifest'));
add('index.html', fill('index.html'), false);

// The favicon (a small SVG) is shown with the page, so it is one of the game's files.
const isInstallIcon = (name) => /^icons\/.*\.png$/.test(name);
const servedNames = (wanted) => [...files].filter(([name]) => wanted(name)).map(([, f]) => f.served);
const cached = ['./', ...servedNames((name) => !isInstallIcon(name))];
const icons = servedNames(isInstallIcon);
const buildHash = hashOf([...cached, ...icons].join('\n') + files.get('index.html').bytes).slice(0, 10);
const worker = readFileSync(join(shell, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@BUILD@', buildHash)
  .replace('@FILES@', JSON.stringify(cached, null, 2))
  .replace('@ON_DEMAND@', JSON.stringify(icons, null, 2));
add('sw.js', Buffer.from(worker), false);

// The gzip copy of a file already written at `path`.
function zopfli(path) {
  try {
    return execFileSync('zopfli', ['-c', path], { maxBuffer: 64 * 1024 * 1024 });
  } catch (error) {
    if (error.code !== 'ENOENT') throw error;
    console.error('assemble-site: zopfli is missing (Debian package: zopfli)');
    process.exit(2);
  }
}

rmSync(site, { recursive: true, force: true });
const compressible = /\.(html|js|wasm|css|webmanifest|svg)$/;
for (const { bytes, served } of files.values()) {
  const path = join(site, served);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, bytes);
  if (!compressible.test(served)) continue;
  const gz = zopfli(path);
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  if (gz.length < bytes.length) writeFileSync(`${path}.gz`, gz);
  if (br.length < bytes.length) writeFileSync(`${path}.br`, br);
}
console.log(`site: ${site}, version ${version}, cache zentrova-${version}-${buildHash}`);
