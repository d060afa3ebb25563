#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite: first the release build,
# then the debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
# Set ARCADE_TEST_PRESETS="release" to run only one of them. ARCADE_TEST_WEB=auto adds the
# browser build's stage (scripts/web.sh --test).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

jobs=$(nproc)
for preset in ${ARCADE_TEST_PRESETS:-release debug}; do
  echo "== ${preset}: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # A configure and build with nothing changed must build nothing (no generated file rewritten,
  # no target relinked), or every run of the game or the tests relinks everything.
  cmake --preset "$preset" >/dev/null
  if ! again=$(cmake --build --preset "$preset" -j "$jobs" 2>&1) || ! grep -q "ninja: no work to do" <<<"$again"; then
    echo "== ${preset}: a second build with nothing changed still built something:" >&2
    echo "$again" >&2
    exit 1
  fi
  echo "== ${preset}: tests"
  ctest --preset "$preset" -j "$jobs"
done

# The browser build: the test suites in Node and the page in headless Chromium, against the
# release build's game for the state hashes. ARCADE_TEST_WEB=auto runs it where its packages
# install and says it is skipped where they cannot; ARCADE_TEST_WEB=1 makes a missing package a
# failure. Off by default until its time on a fresh two-core machine is measured.
web=${ARCADE_TEST_WEB:-0}
if [ "$web" != 0 ]; then
  echo "== web: build and tests"
  code=0
  ARCADE_NATIVE=build/release/app/arcade ./scripts/web.sh --test || code=$?
  if [ $code -eq 3 ] && [ "$web" = auto ]; then
    echo "== web: SKIPPED (its packages could not be installed; see above)"
  elif [ $code -ne 0 ]; then
    exit $code
  fi
fi
