// Draws the home-screen icons at build time: a lit planet with its atmosphere, an orbit ring with a
// moon, and a few stars on deep space. Written as PNG (node's zlib) and as SVG.
//   node make_icons.mjs OUTPUT_FOLDER
import { deflateSync } from 'node:zlib';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const out = process.argv[2];
if (!out) {
  console.error('usage: node make_icons.mjs OUTPUT_FOLDER');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

// --- PNG --------------------------------------------------------------------------------------

const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  // Every row Paeth-filtered (type 4): smooth gradients then deflate to a fraction of their size.
  const stride = size * 4;
  const rows = Buffer.alloc(size * (stride + 1));
  for (let y = 0; y < size; y++) {
    const out = y * (stride + 1);
    rows[out] = 4;
    for (let i = 0; i < stride; i++) {
      const here = y * stride + i;
      const a = i >= 4 ? rgba[here - 4] : 0, b = y > 0 ? rgba[here - stride] : 0;
      const c = i >= 4 && y > 0 ? rgba[here - stride - 4] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      rows[out + 1 + i] = (rgba[here] - (pa <= pb && pa <= pc ? a : pb <= pc ? b : c)) & 0xff;
    }
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// --- the picture, in unit coordinates (0..1, y down) -----------------------------------------

const mix = (a, b, t) => a + (b - a) * t;
const clamp01 = (v) => Math.min(1, Math.max(0, v));
const smooth = (e0, e1, v) => {
  const t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
};
const blend = (dst, src, alpha) => dst.map((d, i) => mix(d, src[i], alpha));

const stars = [
  [0.14, 0.16, 0.012], [0.82, 0.12, 0.010], [0.9, 0.36, 0.007], [0.1, 0.62, 0.008],
  [0.22, 0.86, 0.010], [0.76, 0.9, 0.007], [0.62, 0.07, 0.006], [0.33, 0.1, 0.005],
];

// scale < 1 shrinks the planet into a maskable icon's safe zone.
function shade(u, v, scale) {
  const cx = 0.5, cy = 0.5;
  const x = (u - cx) / scale, y = (v - cy) / scale;
  // Deep space, lighter in the middle.
  const r = Math.hypot(u - 0.5, v - 0.45);
  let c = [mix(26, 4, smooth(0, 0.75, r)), mix(20, 5, smooth(0, 0.75, r)), mix(78, 22, smooth(0, 0.75, r))];
  for (const [sx, sy, sr] of stars) {
    const d = Math.hypot(u - sx, v - sy);
    c = blend(c, [255, 255, 255], (1 - smooth(sr * 0.3, sr, d)) * 0.9);
  }

  const R = 0.27;          // the planet
  const ringA = 0.43, ringB = 0.12, tilt = -0.35;  // the orbit ring: an ellipse, tilted
  const ct = Math.cos(tilt), st = Math.sin(tilt);
  const rx = x * ct - y * st, ry = x * st + y * ct;
  const ringD = Math.abs(Math.hypot(rx / ringA, ry / ringB) - 1) * ringB;
  const ringAlpha = 1 - smooth(0.004, 0.011, ringD);
  const ringColor = [255, 120, 200];
  const d = Math.hypot(x, y);

  // The glow of the atmosphere.
  c = blend(c, [90, 220, 255], (1 - smooth(R, R * 1.32, d)) * 0.55);
  // The back half of the ring passes behind the planet.
  if (ry < 0) c = blend(c, ringColor, ringAlpha * 0.85);
  if (d < R) {
    const nx = x / R, ny = y / R, nz = Math.sqrt(Math.max(0, 1 - nx * nx - ny * ny));
    const light = clamp01(-0.55 * nx - 0.6 * ny + 0.58 * nz);
    // Bands of cloud and ocean, bent by the sphere.
    const band = 0.5 + 0.5 * Math.sin((ny * 5.2 + 0.6 * Math.sin(nx * 3.1)) * Math.PI);
    const base = blend([20, 110, 210], [60, 200, 190], band * 0.7);
    let p = base.map((ch) => ch * (0.18 + 0.95 * light));
    p = blend(p, [255, 255, 255], Math.pow(clamp01(light), 12) * 0.5);  // the sun's glint
    p = blend(p, [120, 230, 255], Math.pow(1 - nz, 3) * 0.6);            // lit rim
    c = blend(c, p, 1 - smooth(R - 0.006, R, d));
  }
  if (ry >= 0) c = blend(c, ringColor, ringAlpha);
  // A moon on the ring, in front.
  const mx = 0.36 * ct + 0.06 * st, my = -0.36 * st + 0.06 * ct;
  const md = Math.hypot(x - mx, y - my);
  if (md < 0.06) {
    const l = clamp01(0.4 - 6 * (x - mx) - 6 * (y - my));
    c = blend(c, [mix(90, 235, l), mix(85, 225, l), mix(100, 210, l)], 1 - smooth(0.05, 0.056, md));
  }
  return c;
}

function render(size, scale) {
  const rgba = Buffer.alloc(size * size * 4);
  const n = 2;  // 2x2 samples a pixel
  for (let py = 0; py < size; py++)
    for (let px = 0; px < size; px++) {
      const acc = [0, 0, 0];
      for (let sy = 0; sy < n; sy++)
        for (let sx = 0; sx < n; sx++) {
          const c = shade((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, scale);
          for (let i = 0; i < 3; i++) acc[i] += c[i];
        }
      const o = (py * size + px) * 4;
      for (let i = 0; i < 3; i++) rgba[o + i] = Math.round(clamp01(acc[i] / (n * n) / 255) * 255);
      rgba[o + 3] = 255;
    }
  return png(size, rgba);
}

writeFileSync(join(out, 'icon-192.png'), render(192, 1));
writeFileSync(join(out, 'icon-512.png'), render(512, 1));
writeFileSync(join(out, 'icon-maskable-512.png'), render(512, 0.78));
writeFileSync(join(out, 'apple-touch-icon.png'), render(180, 0.9));

// The same picture for browsers that take a vector icon (tab, bookmarks).
writeFileSync(join(out, 'icon.svg'), `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<defs>
<radialGradient id="space" cx="50%" cy="45%" r="75%"><stop offset="0" stop-color="#1a144e"/><stop offset="1" stop-color="#040516"/></radialGradient>
<radialGradient id="glow"><stop offset="0.75" stop-color="#5adcff" stop-opacity="0.55"/><stop offset="1" stop-color="#5adcff" stop-opacity="0"/></radialGradient>
<radialGradient id="planet" cx="32%" cy="30%" r="80%"><stop offset="0" stop-color="#7ff0ff"/><stop offset="0.45" stop-color="#1f7fd6"/><stop offset="1" stop-color="#06183a"/></radialGradient>
</defs>
<rect width="100" height="100" rx="18" fill="url(#space)"/>
<circle cx="14" cy="16" r="1" fill="#fff"/><circle cx="82" cy="12" r="0.9" fill="#fff"/><circle cx="90" cy="36" r="0.6" fill="#fff"/><circle cx="22" cy="86" r="0.9" fill="#fff"/>
<circle cx="50" cy="50" r="36" fill="url(#glow)"/>
<g transform="rotate(20 50 50)"><path d="M7 50 A43 12 0 0 1 93 50" fill="none" stroke="#ff78c8" stroke-width="1.6" opacity="0.85"/></g>
<circle cx="50" cy="50" r="27" fill="url(#planet)"/>
<g transform="rotate(20 50 50)"><path d="M93 50 A43 12 0 0 1 7 50" fill="none" stroke="#ff78c8" stroke-width="1.6"/></g>
<circle cx="84" cy="65" r="5.5" fill="#d8d0c8"/>
</svg>
`);
