#!/usr/bin/env bash
# Builds the loaders' libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every target at once for SECONDS each (default 300) on its corpus.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# The committed seeds in fuzz/corpus/<target>/ are only read; inputs found on the way are kept in
# build-fuzz/corpus/<target>/ for the next run, and a failing input in build-fuzz/findings/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
shift || true
bash "$root/scripts/setup.sh"
build="$root/build-fuzz"

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for src in "$root"/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

# -O1 keeps the run fast and the library's own assertions on.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DQLLBY_FUZZ=ON -DQLLBY_TESTS=OFF -DQLLBY_BENCH=OFF >/dev/null
ninja -C "$build" "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  # Inputs up to 256 KiB: a member nested 100,000 deep then a key (the shape of the seeds named
  # deep_member_then_key) needs some 200 kB.
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "$root/fuzz/corpus/$t" \
    >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="$build/fuzz_$t.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz_$t: ${runs:-?} runs in ${seconds}s, nothing found"
  else
    status=1
    echo "fuzz_$t: FAILED, input kept in $build/findings/$t/; end of $log:"
    tail -n 40 "$log"
  fi
done
exit $status
