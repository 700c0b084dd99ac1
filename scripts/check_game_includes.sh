#!/usr/bin/env bash
# The game folders are layers in the order they build on each other: a file may include its own
# row, rows below it and platform/, never a row above or a neighbour in the same rank. Today's
# exceptions are listed in game_includes_allowlist.txt, which may only shrink: a new upward line
# fails, and so does a listed line that is gone (take it off the list).
# Usage: check_game_includes.sh [ROOT [ALLOWLIST]]
root=${1:-.}
allowlist=${2:-$(cd "$(dirname "$0")" && pwd)/game_includes_allowlist.txt}

# Row, then rank: rows of one rank sit side by side and do not include each other. The most
# specific folder names a file's row (framework/view before framework).
rows=(
  "framework 0"
  "tween 1"
  "framework/view 2"
  "play 3"
  "app/ui 4"
  "props/general 5"
  "characters 6"
  "outreach 7"
  "app 8"
  "props/food 9" "props/rides 9" "props/home 9" "props/nature 9"
)
game_dirs=(framework tween play props characters app outreach)

status=0
fail() {
  echo "$1"
  status=1
}

# row_of PATH: sets row and rank of the longest row that PATH lies in; false when none does.
row_of() {
  local path=$1 entry name best="" best_rank=""
  for entry in "${rows[@]}"; do
    name=${entry% *}
    if [[ $path == "$name"/* && ${#name} -gt ${#best} ]]; then
      best=$name
      best_rank=${entry#* }
    fi
  done
  row=$best
  rank=$best_rank
  [[ -n $best ]]
}

declare -A listed=()
if [[ -f $allowlist ]]; then
  while IFS= read -r entry; do
    [[ -z $entry || $entry == \#* ]] && continue
    listed[$entry]=1
  done <"$allowlist"
fi

declare -A seen=()
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
for dir in "${game_dirs[@]}"; do
  [[ -d $root/$dir ]] || continue
  while IFS= read -r -d '' file; do
    rel=${file#"$root"/}
    if ! row_of "$rel"; then
      fail "$rel has no row in the layer table of $0"
      continue
    fi
    from_row=$row
    from_rank=$rank
    while IFS= read -r text; do
      [[ $text =~ $include_re ]] || continue
      target=${BASH_REMATCH[1]}
      row_of "$target" || continue
      [[ $row == "$from_row" ]] && continue
      ((rank < from_rank)) && continue
      entry="$rel -> $target"
      if [[ -v listed[$entry] ]]; then
        seen[$entry]=1
      else
        fail "$rel: $from_row may not include $target ($row is not below it)"
      fi
    done <"$file"
  done < <(find "$root/$dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
done

for entry in "${!listed[@]}"; do
  [[ -v seen[$entry] ]] || fail "allowlisted include is gone, take it off $allowlist: $entry"
done

exit $status
