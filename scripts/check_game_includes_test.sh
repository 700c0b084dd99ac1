#!/usr/bin/env bash
# Runs the game include check on small made-up trees: each case must pass or fail as listed.
check=$(cd "$(dirname "$0")" && pwd)/check_game_includes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME FILE=INCLUDE...: a tree holding one line `#include "INCLUDE"` per file, and an empty
# allowlist.
tree() {
  local dir=$work/$1
  shift
  mkdir -p "$dir/play/engine"
  echo '#include "platform/core/log.h"' >"$dir/play/engine/a.cpp"
  : >"$dir/allow.txt"
  local entry
  for entry in "$@"; do
    mkdir -p "$dir/$(dirname "${entry%%=*}")"
    echo "#include \"${entry#*=}\"" >>"$dir/${entry%%=*}"
  done
  echo "$dir"
}

# expect WANT(pass|fail) NAME DIR [TEXT]: fail cases must also print TEXT.
expect() {
  local want=$1 name=$2 dir=$3 text=${4:-} out rc
  out=$(bash "$check" "$dir" "$dir/allow.txt" 2>&1)
  rc=$?
  if [[ $want == pass && $rc -ne 0 ]] || [[ $want == fail && $rc -eq 0 ]] ||
     [[ $want == fail && -n $text && $out != *"$text"* ]]; then
    echo "FAIL $name (exit $rc): $out"
    failures=$((failures + 1))
  fi
}

expect pass "a lower row" "$(tree lower props/home/a.cpp=characters/zov_character.h)"
expect pass "own row across subfolders" "$(tree own play/physics/a.cpp=play/persistence/b.h)"
expect pass "libraries and platform" "$(tree libs tween/a.h=SDL2/SDL.h tween/b.h=platform/core/node.h)"
expect pass "framework/view above tween" "$(tree view framework/view/a.h=tween/chain/c_tween_chainer.h)"
expect fail "play includes a prop" "$(tree up play/engine/b.cpp=props/general/zov_fan.h)" \
  "play/engine/b.cpp: play may not include props/general/zov_fan.h"
expect fail "framework includes its view" "$(tree fv framework/engine/a.h=framework/view/i_view.h)" \
  "framework may not include framework/view/i_view.h"
expect fail "app/ui includes app" "$(tree ui app/ui/a.cpp=app/zov_gameplay_ui.h)" "app/ui may not include"
expect fail "neighbours of one rank" "$(tree peers props/food/a.cpp=props/home/zov_pen.h)" \
  "props/food may not include props/home/zov_pen.h"
expect fail "a folder without a row" "$(tree unknown props/garden/a.cpp=platform/core/log.h)" \
  "props/garden/a.cpp has no row"

dir=$(tree listed play/engine/b.cpp=props/general/zov_fan.h)
echo "play/engine/b.cpp -> props/general/zov_fan.h" >"$dir/allow.txt"
expect pass "an allowlisted line" "$dir"
dir=$(tree gone)
echo "play/engine/b.cpp -> props/general/zov_fan.h" >"$dir/allow.txt"
expect fail "an allowlisted line that is gone" "$dir" "allowlisted include is gone"

[[ $failures -eq 0 ]] && echo "all game include-check cases behave"
exit $((failures > 0))
