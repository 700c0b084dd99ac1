#!/usr/bin/env bash
# The engine layer includes only itself and libraries, never a game folder, and its folders are
# layers: each may include only the folders of its row below (and itself). A new folder needs a
# row, and the rows must stay free of cycles.
root=${1:-.}

declare -A allowed=(
  [core]=""
  [device]="core resources"
  [resources]="core"
  [data]="core resources"
  [input]="core"
  [render]="core data resources input"
  [text]="core data resources render"
  [physics]="core data render"
  [anim]="core data resources render"
  [particles]="core data render physics anim"
  [audio]="core data resources"
  [ui]="core data resources input render text"
  [net]="core data resources render packs"
  [ads]="core resources render text ui"
  [packs]="core data resources render"
  [runner]="core device resources data input render text physics anim particles audio ui net ads packs"
)

status=0
include_re='#include[[:space:]]*"platform/([^/"]+)/'
fail() {
  echo "$1"
  status=1
}

hits=$(grep -rnE '#include[[:space:]]*"(framework|tween|play|props|characters|app|outreach)/' "$root/platform" || true)
if [[ -n "$hits" ]]; then
  fail "platform/ includes game code:"
  echo "$hits"
fi

for dir in "$root"/platform/*/; do
  folder=$(basename "$dir")
  if [[ ! -v allowed[$folder] ]]; then
    fail "platform/$folder has no row in the layer table of $0"
    continue
  fi
  while IFS=: read -r file line text; do
    [[ -z "$file" ]] && continue
    [[ $text =~ $include_re ]] || continue
    target=${BASH_REMATCH[1]}
    [[ "$target" == "$folder" ]] && continue
    if [[ ! " ${allowed[$folder]} " == *" $target "* ]]; then
      fail "${file#"$root"/}:$line: platform/$folder may not include platform/$target"
    fi
  done < <(grep -rnE '#include[[:space:]]*"platform/' "$dir" || true)
done

# Every row may reach only folders below it: a depth-first walk that meets a folder still on its
# own path has found a cycle.
declare -A state=()
visit() {
  local node=$1 next
  state[$node]=open
  for next in ${allowed[$node]}; do
    if [[ ! -v allowed[$next] ]]; then
      fail "layer table: platform/$node lists unknown folder $next"
    elif [[ "${state[$next]:-}" == open ]]; then
      fail "layer table has a cycle: platform/$next reaches platform/$node, which lists it"
    elif [[ -z "${state[$next]:-}" ]]; then
      visit "$next"
    fi
  done
  state[$node]=done
}
for folder in "${!allowed[@]}"; do
  [[ -z "${state[$folder]:-}" ]] && visit "$folder"
done

exit $status
