#!/usr/bin/env bash
# Sets up, builds (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test, smoke-runs
# the optimised game, then runs each loader's fuzz target briefly on its corpus (scripts/fuzz.sh
# SECONDS for a long run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQLLBY_SANITIZE=ON >/dev/null
ninja -C "$build"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# The game as the run command builds it (optimised, on mimalloc) starts and plays both locations
# without an error line.
release="$root/build"
# The benchmarks are built here, optimised, so that they keep compiling.
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLLBY_TESTS=OFF -DQLLBY_BENCH=ON >/dev/null
ninja -C "$release" --quiet
smoke=$(mktemp -d)
trap 'rm -rf "$smoke"' EXIT
smoke_run() {
  if ! "$release/qllby" --headless --frames 300 --fail-on-error "$@" >"$smoke/log" 2>&1; then
    cat "$smoke/log"
    echo "release smoke failed: qllby $*" >&2
    return 1
  fi
}
smoke_run --data-dir "$smoke/start"
for dir in "$root"/resources/Templates/ClonedSceneNodes/*/; do
  location=$(basename "$dir")
  smoke_run --scene Gameplay --location "$location" --data-dir "$smoke/$location"
done
echo "release smoke: the start scene and every location ran clean"
bash "$root/scripts/fuzz.sh" 5
