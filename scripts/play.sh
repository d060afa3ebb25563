#!/usr/bin/env bash
# Installs what is missing, builds the game and the content tool, and starts the game. Extra
# arguments go to the game (for instance --headless, or --help for the list of options).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target arcade arcade-tool
exec ./build/release/app/arcade "$@"
