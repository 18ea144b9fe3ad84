#!/usr/bin/env bash
# Takes docs/screenshot.png (1280 x 800), docs/screenshot-1024x768.png, the English
# docs/screenshot-en-1024x768.png and the study
# window's docs/study.png: builds
# the program when needed, starts it in a virtual X server of that size, clicks
# "Начать    эксперимент", lets the default experiment run for a few seconds and
# saves the window as it then looks.
#   scripts/screenshot.sh [milliseconds, default 4000]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_BUILD_DIR:-$root/build}
ms=${1:-4000}
if [ ! -x "$build/kalvo" ]; then
  . "$root/scripts/ccache.sh"
  kalvo_ccache "$root"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${kalvo_launcher[@]}" >/dev/null
fi
cmake --build "$build" --target kalvo >/dev/null
mkdir -p "$root/docs"
# The window as it opens for a new user: nothing remembered from earlier uses.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
for shot in 1280x800:screenshot.png:ru 1024x768:screenshot-1024x768.png:ru 1024x768:screenshot-en-1024x768.png:en; do
  size=${shot%%:*} rest=${shot#*:}
  file=${rest%%:*} lang=${rest#*:}
  # As a user of that language sees it: the Russian desktop's decimal comma, the point in English.
  desktop=C.UTF-8
  [ "$lang" = ru ] && desktop=ru_RU.UTF-8
  xvfb-run -a -s "-screen 0 ${size}x24" env QT_QPA_PLATFORM=xcb LANG=$desktop LC_ALL=$desktop \
    "$build/kalvo" --lang "$lang" --test-run "$ms" --screenshot "$root/docs/$file"
  echo "saved $root/docs/$file"
done
# The study window after the study it proposes: travel times against Xк.
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$build/kalvo" --test-study "$root/docs/study.png"
echo "saved $root/docs/study.png"
