#!/usr/bin/env bash
# Builds and runs the benchmarks (release build). Extra arguments go to every benchmark.
#
#   ./scripts/bench.sh                 every benchmark, full length
#   ./scripts/bench.sh --check         every benchmark briefly; exits non-zero when a benchmark
#                                      misses a goal: for every counter NAME_goal, the counter
#                                      NAME must not exceed it (ratio / ratio_goal, allocs /
#                                      allocs_goal, bot_share / bot_share_goal...)
#   ./scripts/bench.sh --filter=REGEX  only the matching benchmarks (with or without --check)
#   ./scripts/bench.sh -j N            build with N jobs (default 4; also --jobs=N)
#
# Figures are ratios to a floor each benchmark runs itself in the same process, so the check
# holds on a noisy machine; run it on a quiet one all the same.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
jobs=4
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=1 ;;
    --filter=*) args+=("--benchmark_filter=${1#--filter=}") ;;
    -j) shift; jobs="${1:?-j needs a number}" ;;
    -j*) jobs="${1#-j}" ;;
    --jobs=*) jobs="${1#--jobs=}" ;;
    *) args+=("$1") ;;
  esac
  shift
done
case "$jobs" in
  ''|*[!0-9]*|0) echo "bench.sh: -j takes a positive number of build jobs, not '$jobs'" >&2; exit 2 ;;
esac

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

if [ "$check" -eq 0 ]; then
  for b in build/release/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" ${args[@]+"${args[@]}"}
  done
  exit 0
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  # Brief runs; five repetitions, judged by their median, so neither one disturbed run nor one
  # unlucky memory layout of one run's scene decides.
  if ! "$b" --benchmark_min_time=0.05 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      --benchmark_out="$out/$name.json" --benchmark_out_format=json ${args[@]+"${args[@]}"} >"$out/$name.txt" 2>&1; then
    cat "$out/$name.txt"
    echo "FAIL $name: the benchmark program failed"
    failed=1
    continue
  fi
  if [ ! -s "$out/$name.json" ] || [ "$(jq '.benchmarks | length' "$out/$name.json")" -eq 0 ]; then
    echo "(no benchmark matched)"
    continue
  fi
  # Judged by the median of the repetitions (single-iteration benchmarks too).
  judged='[.benchmarks[] | select(.run_type == "iteration" or .aggregate_name == "median")]'
  misses=$(jq -r "$judged"' | .[] | select(.error_occurred != true) | . as $b |
    keys[] | select(endswith("_goal")) | . as $goal | ($goal | rtrimstr("_goal")) as $name |
    select($b[$name] != null and $b[$name] > $b[$goal]) |
    "FAIL \($b.run_name // $b.name): \($name) \($b[$name] * 1000 | round / 1000) > goal \($b[$goal])"
  ' "$out/$name.json")
  errors=$(jq -r '.benchmarks[] | select(.error_occurred == true) | "FAIL \(.run_name // .name): \(.error_message)"' \
    "$out/$name.json" | sort -u)
  checked=$(jq "$judged"' | map(select(keys | any(endswith("_goal")))) | length' "$out/$name.json")
  if [ -n "$misses$errors" ]; then
    [ -n "$misses" ] && echo "$misses"
    [ -n "$errors" ] && echo "$errors"
    failed=1
  else
    echo "ok ($checked with goals)"
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "bench check: goals missed"
  exit 1
fi
echo "bench check: every goal met"
