#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when a display exists, headless otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLLBY_TESTS=OFF -DQLLBY_BENCH=OFF >/dev/null
# The first build takes some minutes; ninja's counter shows how far it is.
echo "run: building the game in $build"
ninja -C "$build" qllby
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$build/qllby" "$@"
else
  echo "no display: running headless for 600 frames, last frame in $build/screenshot.png"
  exec "$build/qllby" --headless --frames 600 --screenshot "$build/screenshot.png" "$@"
fi
