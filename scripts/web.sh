#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (the page, the module, the content), with the
# distribution's emscripten. Installs what it needs first; safe to run again.
#
#   ./scripts/web.sh            build build/web/
#   ./scripts/web.sh --serve    build, then serve it on 127.0.0.1 (PORT, default 8033)
#   ./scripts/web.sh --test     build, then run the test suites in Node and the browser test
#
# Exits with 3 when its packages (emscripten, Node.js, Chromium) cannot be installed.
# SDL2, Bullet and GoogleTest are built from the distribution's source packages once, into a
# cache outside the clone (BRINDLE_DEPS_CACHE, default ~/.cache/brindle-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
test=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --test) test=1 ;;
    --help | -h)
      sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "unknown option '$arg' (try --help)" >&2
      exit 2
      ;;
  esac
done

# install-deps.sh installs the browser build's packages too, where the archive has them.
./scripts/install-deps.sh
missing=()
for p in emscripten nodejs chromium dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "The browser build needs ${missing[*]}, which could not be installed" >&2
  exit 3
fi

# emcc runs its JavaScript optimiser under Node with the distribution's modules.
export NODE_PATH=/usr/share/nodejs
# shellcheck source=scripts/deps/build-deps.sh
source scripts/deps/build-deps.sh

emver=$(source_package_version emscripten)
cache=$(deps_cache_root)
logs="$cache/logs"

sdl_src=$(dep_source libsdl2 libsdl2-dev)
sdl_prefix="$cache/wasm/sdl2-$(source_package_version libsdl2-dev)-emcc$emver-r$DEPS_RECIPE"
bullet_src=$(dep_source bullet libbullet-dev)
bullet_prefix="$cache/wasm/bullet-$(source_package_version libbullet-dev)-emcc$emver-r$DEPS_RECIPE"
gtest_prefix="$cache/wasm/googletest-$(source_package_version libgtest-dev)-emcc$emver-r$DEPS_RECIPE"
imgui_src=$(dep_source imgui libimgui-dev)

# SDL2's configure is long and single-threaded: build the three side by side.
pids=()
build_cmake_dep "SDL2 for the web" "$sdl_src" "$sdl_prefix" "$logs/sdl2-wasm.log" \
  emcmake cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF &
pids+=($!)
# shellcheck disable=SC2046
build_cmake_dep "Bullet for the web" "$bullet_src" "$bullet_prefix" "$logs/bullet-wasm.log" \
  emcmake cmake $(bullet_options) -DCMAKE_C_FLAGS=-ffp-contract=off -DCMAKE_CXX_FLAGS=-ffp-contract=off &
pids+=($!)
build_cmake_dep "GoogleTest for the web" /usr/src/googletest "$gtest_prefix" "$logs/googletest-wasm.log" \
  emcmake cmake -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON &
pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] || exit 1

# The libraries, the game and the test programs, in one tree.
build=build/wasm
start=$SECONDS
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARCADE_BUILD_BENCH=OFF \
  -DARCADE_WEB_SDL2="$sdl_prefix" -DARCADE_WEB_BULLET="$bullet_prefix" -DARCADE_WEB_GTEST="$gtest_prefix" \
  -DARCADE_WEB_IMGUI_SOURCE="$imgui_src" >/dev/null
cmake --build "$build" -j "${ARCADE_WEB_JOBS:-4}"
echo "== web build done in $((SECONDS - start)) s"

# The page: index.html beside the module, its loader and the packed content.
rm -rf build/web
mkdir -p build/web
cp web/index.html "$build/app/arcade.js" "$build/app/arcade.wasm" "$build/app/arcade.data" build/web/
echo "== build/web: $(du -sh build/web | cut -f1) (arcade.wasm $(stat -c %s build/web/arcade.wasm) B, arcade.data $(stat -c %s build/web/arcade.data) B)"

if [ $test -eq 1 ]; then
  # The engine and game test programs, each run once in Node on the host's files.
  passed=0
  failed=0
  skipped=0
  for program in "$build"/tests/*_tests.js; do
    name=$(basename "$program" .js)
    log="$build/tests/$name.log"
    start=$SECONDS
    code=0
    node --no-experimental-fetch "$program" --gtest_brief=1 >"$log" 2>&1 || code=$?
    p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -n 1)
    f=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -n 1)
    s=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) test.*/\1/p' "$log" | tail -n 1)
    p=${p:-0} f=${f:-0} s=${s:-0}
    # A program that died before its summary counts as one failure.
    if [ "$code" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
    echo "== node $name: $p passed, $f failed, $s skipped ($((SECONDS - start)) s)"
    if [ "$f" -ne 0 ]; then grep -E '^\[  FAILED  \]|Failure|Aborted|Error' "$log" | head -n 40 >&2; fi
    passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
  done
  # Each skip says why; list them once.
  grep -h -A1 'Skipped$' "$build"/tests/*_tests.log 2>/dev/null | grep 'not in the browser build\|no threads' | sort | uniq -c || true
  echo "== the browser, end to end"
  start=$SECONDS
  browser=0
  node web/test/BrowserTest.mjs --web build/web --native "${ARCADE_NATIVE:-build/release/app/arcade}" \
    ${ARCADE_SHOTS:+--shots "$ARCADE_SHOTS"} | tee "$build/browser-test.log" || browser=$?
  bp=$(sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1/p' "$build/browser-test.log" | tail -n 1)
  bf=$(sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\2/p' "$build/browser-test.log" | tail -n 1)
  bp=${bp:-0} bf=${bf:-0}
  if [ "$browser" -ne 0 ] && [ "$bf" -eq 0 ]; then bf=1; fi
  echo "== browser test done in $((SECONDS - start)) s"
  passed=$((passed + bp)) failed=$((failed + bf))
  echo "web: $passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ] || exit 1
fi

if [ $serve -eq 1 ]; then
  port=${PORT:-8033}
  host=${HOST:-127.0.0.1}
  echo "== serving build/web on http://$host:$port/ (Ctrl-C stops)"
  exec python3 -m http.server --bind "$host" "$port" --directory build/web
fi
