#!/usr/bin/env bash
# Builds the web game with Debian's emscripten into build-web/ and assembles the site in
# build-web/site/: the page, zentrova.js + zentrova.wasm, the manifest, the service worker and the
# icons. Serve that folder as it is (tools/dev.sh web).
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten keeps its JS tools' modules there; its prebuilt system libraries sit in a
# frozen cache that must not be moved (so EM_CACHE stays unset).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
unset EM_CACHE

build=build-web
site=$build/site
shell=platform/web/shell

emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_WERROR=${ZENTROVA_WEB_WERROR:-ON} >/dev/null
cmake --build "$build" --target zentrova_web_game -j "$(nproc 2>/dev/null || echo 2)"

rm -rf "$site"
mkdir -p "$site/icons"
cp "$build/zentrova.js" "$build/zentrova.wasm" "$site/"
node "$shell/make_icons.mjs" "$site/icons"
cp "$shell/index.html" "$shell/manifest.webmanifest" "$site/"

# The cache name follows the content, so a new build replaces the old cache on the next visit.
# The install icons are left to the browser, which fetches them when the game is installed.
files=(index.html zentrova.js zentrova.wasm manifest.webmanifest icons/icon.svg)
icons=(icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png icons/apple-touch-icon.png)
version=$(cd "$site" && cat "${files[@]}" | sha256sum | cut -c1-12)
list=$(printf "  './%s',\n" "${files[@]}")
node -e '
  const fs = require("fs");
  const [template, out, version, list] = process.argv.slice(1);
  fs.writeFileSync(out, fs.readFileSync(template, "utf8").replace("@VERSION@", version).replace("  @FILES@", list));
' "$shell/sw.js" "$site/sw.js" "$version" "$list"

# What a visit downloads, raw and gzipped (as a server would send it).
sizes() { # label files...
  local label=$1 total=0 gz=0 f r z; shift
  for f in "$@"; do
    r=$(stat -c %s "$site/$f")
    z=$(gzip -9 -c "$site/$f" | wc -c)
    total=$((total + r)) gz=$((gz + z))
    printf '  %-28s %9d bytes %9d gzipped\n' "$f" "$r" "$z"
  done
  printf '%s: %d bytes, %d gzipped\n' "$label" "$total" "$gz"
}
sizes "the game (every file a visit loads)" "${files[@]}" sw.js
sizes "install icons (fetched when installed)" "${icons[@]}"
echo "site: $site (cache zentrova-$version)"
