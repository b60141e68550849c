#!/usr/bin/env bash
# The layering of the README, checked on the includes of every source:
#   engine/    includes only engine/ (it knows nothing of the game, the platforms or the tools)
#   the game   (state/ audio/ levels/ gameplay/ menus/ shop/ records/ scene/ content/) never a platform/ or apps/ header
#   platform/  never a game or apps/ header
# Prints one line per include that breaks it and exits 1 when there is any.
#   tools/check_layering.sh [ROOT]   (default: the source tree this script is in)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

game_folders=(state audio levels gameplay menus shop records scene content)
game_pattern=$(IFS='|'; echo "${game_folders[*]}")

broken=0
# check FOLDER... -- FORBIDDEN_REGEX REASON
check() {
  local folders=() forbidden reason
  while [ "$1" != "--" ]; do folders+=("$1"); shift; done
  forbidden=$2 reason=$3
  local existing=()
  for f in "${folders[@]}"; do [ -d "$f" ] && existing+=("$f"); done
  [ ${#existing[@]} -eq 0 ] && return 0
  local hits
  hits=$(grep -rnE --include='*.cpp' --include='*.h' "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($forbidden)/" \
         "${existing[@]}" || true)
  [ -z "$hits" ] && return 0
  local file line text
  while IFS=: read -r file line text; do
    echo "$file:$line: $reason: ${text#"${text%%[![:space:]]*}"}"
    broken=$((broken + 1))
  done <<< "$hits"
}

check engine -- "$game_pattern|platform|apps" "the engine includes a game, platform or tool header"
check "${game_folders[@]}" -- "platform|apps" "the game includes a platform or tool header"
check platform -- "$game_pattern|apps" "the platform includes a game or tool header"

if [ "$broken" -gt 0 ]; then
  echo "$broken includes break the layering"
  exit 1
fi
echo "the includes follow the layering"
