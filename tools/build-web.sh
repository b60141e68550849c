#!/usr/bin/env bash
# Builds the web game with Debian's emscripten into build-web/ and assembles the site in
# build-web/site/ (tools/assemble-site.mjs): the page, the service worker, and every other file
# under a name carrying its content hash, with .gz and .br copies beside them. Any static host
# serves that folder as it is (tools/dev.sh web serves it here).
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten keeps its JS tools' modules there; its prebuilt system libraries sit in a
# frozen cache that must not be moved (so EM_CACHE stays unset).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
unset EM_CACHE

build=build-web
site=$build/site

emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_WERROR=${ZENTROVA_WEB_WERROR:-ON} >/dev/null
cmake --build "$build" --target zentrova_web_game -j "$(nproc 2>/dev/null || echo 2)"
node tools/assemble-site.mjs "$build" "$site"

# What a first visit downloads: every file the service worker keeps for offline play, raw and as a
# server sends it (the install icons come only when a browser installing the game asks for them).
total=0 gz=0 br=0
while read -r f; do
  [ "$f" = ./ ] && continue
  r=$(stat -c %s "$site/$f")
  z=$(stat -c %s "$site/$f.gz" 2>/dev/null || echo "$r")
  b=$(stat -c %s "$site/$f.br" 2>/dev/null || echo "$r")
  total=$((total + r)) gz=$((gz + z)) br=$((br + b))
  printf '  %-44s %9d bytes %9d gzip %9d brotli\n' "$f" "$r" "$z" "$b"
done < <(node -e '
  const text = require("fs").readFileSync(process.argv[1], "utf8");
  for (const f of JSON.parse(text.match(/const FILES = (\[[^\]]*\])/)[1])) console.log(f);
' "$site/sw.js"; echo sw.js)
printf 'a first visit (the game, for offline play): %d bytes, %d gzip, %d brotli\n' "$total" "$gz" "$br"
