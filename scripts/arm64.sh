#!/usr/bin/env bash
# Cross-builds the libraries, the content tool and the test programs for ARM64 Linux with the
# distribution's aarch64 compiler, and runs the tests under qemu-user. Installs what it needs
# first; safe to run again.
#
#   ./scripts/arm64.sh            build build/arm64/ and run its tests
#   ./scripts/arm64.sh --build    build only
#
# The arm64 libraries come from the distribution's arm64 packages of the versions installed
# natively, downloaded and unpacked into a folder of the cache (the system's package
# architectures are left alone); Bullet is built from its source package with contraction off.
# All of it is cached outside the clone (BRINDLE_DEPS_CACHE, default ~/.cache/brindle-web).
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=1
for arg in "$@"; do
  case "$arg" in
    --build) run_tests=0 ;;
    --help | -h)
      sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "unknown option '$arg' (try --help)" >&2
      exit 2
      ;;
  esac
done

./scripts/install-deps.sh
arm_packages=(g++-aarch64-linux-gnu qemu-user dpkg-dev)
missing=()
for p in "${arm_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# shellcheck source=scripts/deps/build-deps.sh
source scripts/deps/build-deps.sh
root=$PWD
toolchain=$root/cmake/toolchains/aarch64-linux-gnu.cmake
cache=$(deps_cache_root)
gccver=$(dpkg-query -W -f='${Version}' g++-aarch64-linux-gnu | tr ':' '_')  # no ':' in a search path

# The libraries the build links, as the distribution builds them for arm64, at the native versions:
# the development packages and the shared libraries they need at run time (the C and C++
# libraries come with the cross compiler).
version() { dpkg-query -W -f='${Version}' "$1"; }
tinygltf_runtime=$(dpkg-query -W -f='${Depends}' libtinygltf-dev | sed -n 's/^\(libtinygltf[0-9a-z]*\).*/\1/p')
wanted=(libgtest-dev libgmock-dev libtinygltf-dev nlohmann-json3-dev "$tinygltf_runtime" libstb0)
pinned=()
key=""
for p in "${wanted[@]}"; do
  pinned+=("$p:arm64=$(version "$p")")
  key+="$p=$(version "$p");"
done
sysroot="$cache/arm64/packages-$(echo "$key" | sha1sum | cut -c1-12)"
if [ ! -f "$sysroot/.unpacked" ]; then
  rm -rf "$sysroot"
  fetch_binary_packages arm64 "$sysroot" "${pinned[@]}"
  touch "$sysroot/.unpacked"
fi

bullet_src=$(dep_source bullet libbullet-dev)
bullet_prefix="$cache/arm64/bullet-$(source_package_version libbullet-dev)-gcc$gccver-r$DEPS_RECIPE"
# shellcheck disable=SC2046
build_cmake_dep "Bullet for ARM64" "$bullet_src" "$bullet_prefix" "$cache/logs/bullet-arm64.log" \
  cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" $(bullet_options) \
  -DCMAKE_C_FLAGS=-ffp-contract=off -DCMAKE_CXX_FLAGS=-ffp-contract=off

# Bullet is found through its pkg-config file, in its own prefix only (never the host's).
export PKG_CONFIG_LIBDIR="$bullet_prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
build=build/arm64
start=$SECONDS
# Found libraries are cached by the configure: new roots (a version changed) need a fresh one.
roots="$sysroot;$bullet_prefix"
[ "$(cat "$build/.roots" 2>/dev/null)" = "$roots" ] || rm -f "$build/CMakeCache.txt"
mkdir -p "$build"
echo "$roots" >"$build/.roots"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  "-DARCADE_ARM64_ROOTS=$roots" -DARCADE_BUILD_APP=OFF -DARCADE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${ARCADE_ARM64_JOBS:-4}"
echo "== arm64 build done in $((SECONDS - start)) s"
file "$build/tools/arcade-tool" | sed 's/^/== /'

if [ $run_tests -eq 1 ]; then
  start=$SECONDS
  code=0
  ctest --test-dir "$build" -j "${ARCADE_ARM64_JOBS:-4}" --output-on-failure || code=$?
  echo "== arm64 tests under qemu-user done in $((SECONDS - start)) s"
  exit $code
fi
