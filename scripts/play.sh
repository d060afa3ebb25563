#!/usr/bin/env bash
# Installs what is missing, builds the game and the content tool, and starts the game. Arguments
# go to the game (for instance --headless, or --help for the list of options), except these two,
# which are play.sh's own:
#   -j N        build with N jobs (default: one per processor)
#   --verbose   show every build line (default: only errors, and one line with the result)
# The game runs in the folder play.sh was started from, so relative paths on its command line
# (--screenshot shot.png, --data-dir saves) mean that folder, not the repository's.
set -euo pipefail
caller=$(pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

jobs=$(nproc)
verbose=0
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j)
      [ $# -ge 2 ] || { echo "play.sh: -j needs a number of jobs" >&2; exit 2; }
      jobs=$2
      shift 2
      ;;
    -j*) jobs=${1#-j}; shift ;;
    --verbose) verbose=1; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
case "$jobs" in
  '' | *[!0-9]* | 0) echo "play.sh: -j needs a whole number of 1 or more, not '$jobs'" >&2; exit 2 ;;
esac

cd "$root"
./scripts/install-deps.sh  # silent unless something is missing (apt-get may ask for a password)
start=$(date +%s)
if [ "$verbose" = 1 ]; then
  cmake --preset release
  cmake --build --preset release -j "$jobs" --target arcade arcade-tool
else
  log=$(mktemp)
  if ! { cmake --preset release && cmake --build --preset release -j "$jobs" --target arcade arcade-tool; } >"$log" 2>&1; then
    # The compiler's and the linker's messages, or the end of the log when there are none.
    grep -E -A4 'error|Error|FAILED' "$log" | head -60 >&2 || tail -40 "$log" >&2
    echo "play.sh: the build failed (./scripts/play.sh --verbose shows every line)" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi
echo "play.sh: game and content tool built in $(($(date +%s) - start)) s with $jobs jobs (build/release)"

cd "$caller"
exec "$root/build/release/app/arcade" ${args[@]+"${args[@]}"}
