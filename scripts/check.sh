#!/usr/bin/env bash
# The project's rules that a build alone does not hold, checked in seconds to a few minutes:
#
#   format   every tracked C++ file is formatted as .clang-format says (clang-format --dry-run -Werror)
#   layers   no include line of a lower layer names a higher one: platform <- camera <- framework
#            <- gameplay (app/, tools/, bench/, fuzz/ and whole-game tests may use all); a layer's
#            tests (tests/<layer>/) keep to that layer and the ones below it
#   headers  every header compiles on its own, with the include folders and flags of the code it
#            belongs to (read from the release build's compile_commands.json; configured if needed)
#
# Usage: ./scripts/check.sh [format] [layers] [headers]     (all three when none is named)
# Prints each violation (file, line where there is one, reason) and exits 1 when there is any.
# ARCADE_CHECK_JOBS sets how many checks run at once (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."

checks=("$@")
[ ${#checks[@]} -eq 0 ] && checks=(format layers headers)
jobs=${ARCADE_CHECK_JOBS:-$(nproc)}
failed=0

check_format() {
  echo "== format"
  if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$jobs" clang-format --dry-run -Werror; then
    echo "format: run clang-format -i on the files above" >&2
    return 1
  fi
}

check_layers() {
  echo "== layers"
  # Only the layers' own folders and their tests are held to it; an include of a folder that is not
  # a layer (a test helper, a standard header) is not a layer's.
  git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' | xargs -0 -r awk '
    BEGIN { rank["platform"] = 0; rank["camera"] = 1; rank["framework"] = 2; rank["gameplay"] = 3; bad = 0 }
    FNR == 1 { split(FILENAME, part, "/"); layer = part[2]; held = (layer in rank) }
    held && /^[ \t]*#[ \t]*include[ \t]*"/ {
      included = $0
      sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
      top = included; sub(/\/.*$/, "", top)
      if ((top in rank) && rank[top] > rank[layer]) {
        printf "%s:%d: the %s layer includes %s, of the higher %s layer\n", FILENAME, FNR, layer, included, top > "/dev/stderr"
        bad = 1
      }
    }
    END { exit bad }'
}

# The compile command of one source of the given folder (or of the one source named), made into a
# syntax check of a header.
header_command() {
  local folder="$1" prefix="$PWD/$1/"
  [[ "$folder" == *.cpp ]] && prefix="$PWD/$folder"
  jq -r --arg dir "$prefix" '
    [.[] | select(.file | startswith($dir))][0].command // empty' build/release/compile_commands.json |
    sed -E 's#(^| )[^ ]*ccache ##; s# -o [^ ]+##; s# -c [^ ]+##; s# -MD##; s# -MT [^ ]+##; s# -MF [^ ]+##'
}

# The folder whose compile flags a header is checked with: its library or program; the shared test
# helpers with the whole-game tests' (which see every layer); the benchmarks' helpers with the
# whole-game benchmark's (which sees the front end too).
flags_folder_of() {
  case "$1" in
    bench/*) echo bench/bench_game.cpp ;;
    src/*/* | tests/platform/* | tests/camera/* | tests/framework/* | tests/gameplay/* | tests/app/* | tests/e2e/*)
      cut -d/ -f1-2 <<<"$1" ;;
    tests/*) echo tests/e2e ;;
    *) cut -d/ -f1 <<<"$1" ;;
  esac
}

check_headers() {
  echo "== headers"
  if [ ! -f build/release/compile_commands.json ]; then
    cmake --preset release >/dev/null
  fi
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  local header folder
  declare -A commands=()
  while IFS= read -r header; do
    folder=$(flags_folder_of "$header")
    if [ -z "${commands[$folder]+set}" ]; then
      commands[$folder]=$(header_command "$folder")
    fi
    if [ -z "${commands[$folder]}" ]; then
      # Not built in this configuration (the fuzz targets need clang's libFuzzer): checked with the
      # whole-game tests' flags, which see every layer and the test helpers.
      commands[$folder]=$(header_command tests/e2e)
    fi
    printf '%s\t%s\n' "$header" "${commands[$folder]}"
  done < <(git ls-files '*.h') >"$work/list"
  # One compiler run per header, a few at a time; each prints its header's errors under its name.
  local bad=0
  # shellcheck disable=SC2016
  if ! tr '\n' '\0' <"$work/list" | xargs -0 -r -n 1 -P "$jobs" bash -c '
      header=${1%%$'"'"'\t'"'"'*}; command=${1#*$'"'"'\t'"'"'}
      if ! out=$(eval "$command -fsyntax-only -x c++ -include \"$PWD/$header\" /dev/null" 2>&1); then
        printf "%s: does not compile on its own:\n%s\n" "$header" "$(head -n 20 <<<"$out")" >&2
        exit 1
      fi' _; then
    bad=1
  fi
  return $bad
}

for c in "${checks[@]}"; do
  case "$c" in
    format) check_format || failed=1 ;;
    layers) check_layers || failed=1 ;;
    headers) check_headers || failed=1 ;;
    *)
      echo "unknown check '$c' (format, layers, headers)" >&2
      exit 2
      ;;
  esac
done
if [ $failed -ne 0 ]; then
  echo "== check failed" >&2
  exit 1
fi
echo "== all checks passed"
