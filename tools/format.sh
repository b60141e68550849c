#!/usr/bin/env bash
# The C++ sources in the house style (.clang-format, Debian's clang-format 14).
#   tools/format.sh           reformats every source in place
#   tools/format.sh --check   changes nothing; lists what does not follow the style, exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."

sources() {
  find engine platform state audio levels gameplay menus shop records scene content apps tests \
       \( -path tests/browser -o -path tests/layering \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z
}

case "${1:-}" in
  "") sources | xargs -0 clang-format -i ;;
  --check) sources | xargs -0 clang-format --dry-run -Werror ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac
