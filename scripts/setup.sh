#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config
  clang libclang-rt-14-dev lld
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libstb-dev libfribidi-dev libbox2d-dev nlohmann-json3-dev libsimdjson-dev libmimalloc-dev
  libcurl4-openssl-dev libcpp-httplib-dev libzip-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-droid-fallback
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]} (this needs root or sudo)"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: need root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
# Another install (an automatic update, say) may hold the package manager's lock for a minute or
# two: wait for it instead of failing at once.
lock_wait=(-o DPkg::Lock::Timeout=300)
apt_try() {
  local log tries=0
  log=$(mktemp)
  until "${sudo[@]}" apt-get "${lock_wait[@]}" "$@" >"$log" 2>&1; do
    if grep -qi 'lock' "$log" && (( tries < 60 )); then
      (( tries == 0 )) && echo "setup: waiting for another package install to finish..."
      tries=$((tries + 1))
      sleep 5
      continue
    fi
    cat "$log" >&2
    rm -f "$log"
    return 1
  done
  rm -f "$log"
}
if ! apt_try update -qq || ! apt_try install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "setup: could not install ${missing[*]}; install them by hand (as root or with sudo) and run again" >&2
  exit 1
fi
