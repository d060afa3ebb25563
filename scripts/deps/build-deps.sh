#!/usr/bin/env bash
# Builds the libraries the distribution ships only for the host (SDL2, Bullet, GoogleTest, the
# Dear ImGui sources) for another target, from the distribution's own source packages of the
# versions installed natively, so every target runs the same code. Each lands in a prefix of the
# cache keyed by its version, the toolchain and these build settings, and is rebuilt only when that
# prefix is missing. Sourced by web.sh and arm64.sh.
#
#   deps_cache_root                      the cache folder (BRINDLE_DEPS_CACHE, or ~/.cache/brindle-web)
#   build_cmake_dep NAME SRC PREFIX CONFIGURE... builds a CMake source tree into PREFIX once
#   dep_source NAME BINARY               the unpacked source of BINARY's source package, cached
set -euo pipefail
# shellcheck source=scripts/deps/source-packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/source-packages.sh"

# Bump when a build setting below changes, so old prefixes are not reused.
DEPS_RECIPE=1
DEPS_JOBS=${DEPS_JOBS:-4}

deps_cache_root() {
  echo "${BRINDLE_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindle-web}"
}

# Unpacked sources are kept too, so a second toolchain does not fetch them again.
dep_source() {
  local name=$1 binary=$2 version dir
  version=$(source_package_version "$binary")
  if [ -z "$version" ]; then
    echo "$binary is not installed: run ./scripts/install-deps.sh first" >&2
    return 1
  fi
  dir="$(deps_cache_root)/src/$name-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    fetch_source_package "$name" "$version" "$dir" >&2
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# build_cmake_dep LABEL SRC PREFIX LOG configure-command...
# The configure command is given whole (emcmake cmake ..., or cmake with a toolchain file).
build_cmake_dep() {
  local label=$1 src=$2 prefix=$3 log=$4
  shift 4
  if [ -f "$prefix/.built" ]; then return 0; fi
  local build
  build=$(mktemp -d)
  local start=$SECONDS
  echo "== building $label (log: $log)"
  mkdir -p "$(dirname "$log")"
  if ! { "$@" -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" &&
         cmake --build "$build" -j "$DEPS_JOBS" && cmake --install "$build"; } >"$log" 2>&1; then
    echo "building $label failed; the end of its log:" >&2
    tail -n 30 "$log" >&2
    rm -rf "$build"
    return 1
  fi
  rm -rf "$build"
  touch "$prefix/.built"
  echo "== $label built in $((SECONDS - start)) s"
}

# Bullet as Debian builds it (single precision, the same options), without the extras and with
# floating-point contraction off, so every target computes the same steps as the native build.
bullet_options() {
  echo -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_BULLET_ROBOTICS_GUI_EXTRA=OFF -DBUILD_BULLET_ROBOTICS_EXTRA=OFF -DBUILD_OBJ2SDF_EXTRA=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DCMAKE_POLICY_DEFAULT_CMP0077=NEW
}
