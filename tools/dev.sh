#!/usr/bin/env bash
# One entry point for the developer's everyday commands.
#   tools/dev.sh run      install what is missing, build, start the game
#   tools/dev.sh test     the same set-up, then every test (unit, scenario, window, browser) on the
#                         Release build and again with the sanitizers
#   tools/dev.sh web      build the web game and serve it on 127.0.0.1:8080
#   tools/dev.sh bench    build in release mode and print the benchmark table
set -euo pipefail
cd "$(dirname "$0")/.."

RUN_PACKAGES=(build-essential cmake ninja-build pkg-config libglfw3-dev libgles-dev libegl-dev
              libopenal-dev libstb-dev libebur128-dev fonts-play fonttools)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
               xvfb xauth libx11-dev libgl1-mesa-dri emscripten binaryen zopfli chromium dpkg-dev appstream desktop-file-utils)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q $missing
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y" $missing >&2
    exit 1
  fi
}

# Node.js and npm may come from elsewhere than Debian (a machine's own Node.js bundles npm);
# Debian's packages are installed only when the commands are missing.
ensure_node() {
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 && return 0
  ensure_packages nodejs npm
}

# The web build's own npm tools (the glue's minifier).
ensure_web_tools() {
  [ -d tools/web-tools/node_modules ] || (cd tools/web-tools && npm ci --no-audit --no-fund --loglevel=error)
}

jobs() { nproc 2>/dev/null || echo 2; }

build() { # build DIR [cmake args...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

case "${1:-run}" in
  run)
    ensure_packages "${RUN_PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF
    exec ./build/zentrova
    ;;
  test)
    ensure_packages "${TEST_PACKAGES[@]}"
    ensure_node
    if [ -d tests/browser ] && [ ! -d tests/browser/node_modules ]; then
      (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
    fi
    ensure_web_tools
    # The Release build (what players get), the web build, and the sanitizer build (clang).
    build build -DCMAKE_BUILD_TYPE=Release -DZENTROVA_WERROR=ON
    if [ -x tools/build-web.sh ]; then tools/build-web.sh; fi
    CC=clang CXX=clang++ build build-san -DCMAKE_BUILD_TYPE=Debug -DZENTROVA_SANITIZE=ON -DZENTROVA_WERROR=ON
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
    # Every test on the Release build (the browser tests, which do not depend on it, run once,
    # below), then every test on the sanitizer build.
    (cd build && ctest --output-on-failure -j "$(jobs)" -LE '^browser$')
    cd build-san
    exec ctest --output-on-failure -j "$(jobs)"
    ;;
  web)
    ensure_packages "${TEST_PACKAGES[@]}"
    ensure_node
    ensure_web_tools
    tools/build-web.sh
    exec node tools/serve-web.mjs 8080
    ;;
  bench)
    ensure_packages "${TEST_PACKAGES[@]}"
    ensure_node
    build build -DCMAKE_BUILD_TYPE=Release
    exec ./build/zentrova-bench
    ;;
  *)
    echo "usage: tools/dev.sh run|test|web|bench" >&2
    exit 2
    ;;
esac
