#!/usr/bin/env bash
# Runs the platform include check on small made-up trees: each case must pass or fail as listed.
check=$(cd "$(dirname "$0")" && pwd)/check_platform_includes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME FILE=INCLUDE...: a tree holding one line `#include "INCLUDE"` per file.
tree() {
  local dir=$work/$1
  shift
  mkdir -p "$dir/platform/core"
  echo '#include "platform/core/log.h"' >"$dir/platform/core/log.cpp"
  local entry
  for entry in "$@"; do
    mkdir -p "$dir/$(dirname "${entry%%=*}")"
    echo "#include \"${entry#*=}\"" >>"$dir/${entry%%=*}"
  done
  echo "$dir"
}

# expect WANT(pass|fail) NAME SCRIPT DIR [TEXT]: fail cases must also print TEXT.
expect() {
  local want=$1 name=$2 script=$3 dir=$4 text=${5:-} out rc
  out=$(bash "$script" "$dir" 2>&1)
  rc=$?
  if [[ $want == pass && $rc -ne 0 ]] || [[ $want == fail && $rc -eq 0 ]] ||
     [[ $want == fail && -n $text && $out != *"$text"* ]]; then
    echo "FAIL $name (exit $rc): $out"
    failures=$((failures + 1))
  fi
}

expect pass "a lower folder" "$check" "$(tree lower platform/render/a.cpp=platform/input/input.h)"
expect pass "own folder and libraries" "$check" \
  "$(tree own platform/ui/a.cpp=platform/ui/b.h platform/ui/b.h=SDL2/SDL.h)"
expect pass "runner above all" "$check" "$(tree runner platform/runner/a.cpp=platform/ui/canvas.h)"
expect fail "a higher folder" "$check" "$(tree higher platform/input/a.cpp=platform/render/screen.h)" \
  "platform/input/a.cpp:1: platform/input may not include platform/render"
expect fail "core includes data" "$check" "$(tree core platform/core/a.cpp=platform/data/fields.h)" \
  "platform/core may not include platform/data"
expect fail "game code" "$check" "$(tree game platform/render/a.h=tween/typed/c_tween.h)" "includes game code"
expect fail "a folder without a row" "$check" "$(tree unknown platform/store/a.cpp=platform/core/log.h)" \
  "platform/store has no row"

# A table that lets core include data again must be refused even when no file does it.
sed 's/^  \[core\]=""/  [core]="data"/' "$check" >"$work/cyclic.sh"
grep -q '\[core\]="data"' "$work/cyclic.sh" || { echo "FAIL could not make the cyclic table"; failures=$((failures + 1)); }
expect fail "a cycle in the table" "$work/cyclic.sh" "$(tree cycle)" "layer table has a cycle"

[[ $failures -eq 0 ]] && echo "all include-check cases behave"
exit $((failures > 0))
