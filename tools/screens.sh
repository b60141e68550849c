#!/bin/sh
# Writes a PNG of each screen of the game as the real window shows it (under Xvfb), for looking at
# them: tools/screens.sh OUTDIR [WIDTHxHEIGHT]   (default 1080x1920; e.g. 1920x1080 for a wide one)
set -eu
out=${1:?usage: tools/screens.sh OUTDIR [WIDTHxHEIGHT]}
size=${2:-1080x1920}
w=${size%x*}
h=${size#*x}
here=$(cd "$(dirname "$0")/.." && pwd)
game=${ZENTROVA_BUILD:-$here/build}/zentrova
mkdir -p "$out"
out=$(cd "$out" && pwd)
script=$(mktemp)
trap 'rm -f "$script"' EXIT
cat > "$script" <<SCRIPT
launch
wait 2
screenshot $out/01-terms.png
tap TermsAccept
wait 0.5
screenshot $out/02-story.png
tap StorySkip
wait 1.5
screenshot $out/03-how-to-play.png
tap TutorialCard
wait 4
screenshot $out/04-level-play.png
tap launchButton
wait 0.4
tap launchButton
wait 0.6
screenshot $out/05-level-play-launched.png
key back
wait 1.5
screenshot $out/06-main-menu.png
tap PlayButton
wait 0.8
screenshot $out/07-game-modes.png
tap ModeButton0
wait 0.8
screenshot $out/08-level-selector.png
tap LevelSelectorBack
wait 0.5
tap MapButton
wait 0.8
screenshot $out/09-map.png
tap MapBack
wait 0.5
tap GameModesBack
wait 0.8
tap ShopButton
wait 0.8
screenshot $out/10-shop.png
tap ShopBack
wait 0.5
tap SettingsButton
wait 0.5
screenshot $out/11-settings.png
tap SettingsClose
wait 0.3
tap ExitButton
wait 0.5
screenshot $out/12-exit.png
SCRIPT
# The script runner's window is half the screen it is given; the X screen leaves room around it.
xvfb-run -a -s "-screen 0 $((w + 100))x$((h + 100))x24" "$game" --script --screen "$((w * 2))x$((h * 2))" "$script"
