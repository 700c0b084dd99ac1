#!/usr/bin/env bash
# The engine layer may include only itself and libraries: never a game folder.
root=${1:-.}
hits=$(grep -rnE '#include[[:space:]]*"(framework|tween|play|props|characters|app|outreach)/' "$root/platform" || true)
if [[ -n "$hits" ]]; then
  echo "platform/ includes game code:"
  echo "$hits"
  exit 1
fi
exit 0
