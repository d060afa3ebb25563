#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite: first the release build,
# then the debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
# Set ARCADE_TEST_PRESETS="release" to run only one of them.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

jobs=$(nproc)
for preset in ${ARCADE_TEST_PRESETS:-release debug}; do
  echo "== ${preset}: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== ${preset}: tests"
  ctest --preset "$preset" -j "$jobs"
done
