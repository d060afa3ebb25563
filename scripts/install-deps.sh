#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang clang-format ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev libtinygltf-dev
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core
  xvfb xauth jq
  python3-matplotlib
)

# The browser build's stage of the test command (scripts/web.sh): the distribution's emscripten,
# Node.js and Chromium, and dpkg-dev for the source packages it builds SDL2 and Bullet from.
# A machine that cannot install them still builds and tests the rest: the web stage says it is
# skipped and why.
WEB_PACKAGES=(emscripten nodejs chromium dpkg-dev)

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}

mapfile -t missing < <(missing_of "${PACKAGES[@]}")
mapfile -t missing_web < <(missing_of "${WEB_PACKAGES[@]}")
if [ ${#missing[@]} -eq 0 ] && [ ${#missing_web[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
$SUDO apt-get update -qq || echo "apt-get update failed; trying to install from the lists at hand" >&2
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#missing_web[@]} -ne 0 ]; then
  echo "Installing for the browser build: ${missing_web[*]}"
  if ! DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing_web[@]}"; then
    echo "Could not install ${missing_web[*]}: the test command's web stage will be skipped" >&2
  fi
fi
