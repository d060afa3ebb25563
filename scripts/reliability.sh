#!/usr/bin/env bash
# The reliability suite: kills during store writes, the game killed during play, the game killed
# while units fly and at level changes, two copies on one data folder, damaged store files,
# hostile content, fuzzing and a soak. Not part of ./scripts/test.sh. Ends with a table.
#
#   ./scripts/reliability.sh            defaults: 10 minutes of fuzzing per target, 5,000,000 soak
#                                       frames, 1,000 kills (about 20 minutes on 4 free cores)
#   ./scripts/reliability.sh --quick    a short run of every stage (about a minute once built)
#
# Options (after --quick they override its values):
#   --fuzz-seconds N   fuzzing time per target (default 600; the targets run side by side)
#   --soak-frames N    frames of each soak run (default 5000000)
#   --kills N          kills of the store writer (default 1000)
#   --game-kills N     kills of the game during play (default 100)
#   --unit-kills N     kills of the game while units fly and stand on station piles, and kills
#                      just after a level change (default 100 of each)
#   --jobs N           build jobs (default 6)
#   --keep             keep the work folder (build/reliability-run) for a look afterwards
# Needs clang (libFuzzer) for the fuzzing stage; a stage that cannot run is a failure in the table.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

fuzz_seconds=600
soak_frames=5000000
kills=1000
game_kills=100
unit_kills=100
jobs=6
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) fuzz_seconds=20; soak_frames=300000; kills=100; game_kills=10; unit_kills=10 ;;
    --fuzz-seconds) fuzz_seconds=$2; shift ;;
    --soak-frames) soak_frames=$2; shift ;;
    --kills) kills=$2; shift ;;
    --game-kills) game_kills=$2; shift ;;
    --unit-kills) unit_kills=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --keep) keep=1 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "reliability.sh: unknown option \"$1\" (see --help)" >&2; exit 2 ;;
  esac
  shift
done
for n in "$fuzz_seconds" "$soak_frames" "$kills" "$game_kills" "$unit_kills" "$jobs"; do
  case "$n" in ''|*[!0-9]*) echo "reliability.sh: \"$n\" is not a whole number" >&2; exit 2 ;; esac
done

work="$root/build/reliability-run"
rm -rf "$work"
mkdir -p "$work"
# Fuzzers write their files in TMPDIR on every run: a memory file system keeps fsync cheap.
fuzz_tmp=$(mktemp -d "${XDG_RUNTIME_DIR:-/dev/shm}/arcade-reliability.XXXXXX" 2>/dev/null || mktemp -d)
cleanup() {
  rm -rf "$fuzz_tmp"
  [ "$keep" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT

rows=()
failed=0
# row NAME CASES FAILURES EXECUTIONS NOTE
row() {
  rows+=("$(printf '%-22s %8s %9s %12s  %s' "$1" "$2" "$3" "$4" "$5")")
  if [ "$3" != 0 ]; then failed=1; fi
  echo "== $1: cases $2, failures $3, executions $4 $5"
}

echo "== building (release tests, drivers and game, fuzzers)"
./scripts/install-deps.sh >/dev/null
cmake --preset release >/dev/null &&
  cmake --build --preset release -j "$jobs" --target platform_tests gameplay_tests >"$work/build.log" 2>&1 ||
  { echo "release build failed (see $work/build.log)"; keep=1; exit 1; }
cmake -S . -B build/reliability -G Ninja -DCMAKE_BUILD_TYPE=Release -DARCADE_FUZZ=ON -DARCADE_FUZZ_DRIVERS_ONLY=ON \
  -DARCADE_BUILD_TESTS=OFF -DARCADE_BUILD_BENCH=OFF >>"$work/build.log" 2>&1 &&
  cmake --build build/reliability -j "$jobs" --target store_kill_test hostile_content hostile_media soak_game arcade \
    arcade-tool \
    >>"$work/build.log" 2>&1 || { echo "driver build failed (see $work/build.log)"; keep=1; exit 1; }
have_fuzz=0
if command -v clang++ >/dev/null; then
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DARCADE_FUZZ=ON -DARCADE_BUILD_APP=OFF -DARCADE_BUILD_TESTS=OFF -DARCADE_BUILD_BENCH=OFF >>"$work/build.log" 2>&1 &&
    cmake --build build/fuzz -j "$jobs" --target fuzz_scene_loader fuzz_save_store fuzz_preference_store \
      fuzz_model_loader fuzz_image_check >>"$work/build.log" 2>&1 && have_fuzz=1
fi
drivers=build/reliability/fuzz
game=build/reliability/app/arcade
tool=build/reliability/tools/arcade-tool

# Fuzzing and the soaks take the longest: start them now, in the background.
fuzz_targets="fuzz_scene_loader fuzz_save_store fuzz_preference_store fuzz_model_loader fuzz_image_check"
if [ "$have_fuzz" = 1 ]; then
  for t in $fuzz_targets; do
    corpus="$work/corpus-$t"
    mkdir -p "$corpus"
    case $t in
      fuzz_scene_loader) cp fuzz/corpus/scene/* "$corpus"/; extra=(-dict=fuzz/scene.dict) ;;
      fuzz_model_loader) cp fuzz/corpus/model/* "$corpus"/; extra=(-dict=fuzz/gltf.dict) ;;
      fuzz_image_check) cp fuzz/corpus/image/* "$corpus"/; extra=() ;;
      *) cp fuzz/corpus/store/* "$corpus"/; extra=() ;;
    esac
    mkdir -p "$work/crashes-$t"
    TMPDIR="$fuzz_tmp" build/fuzz/fuzz/$t "$corpus" "${extra[@]}" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 \
      -timeout=30 -artifact_prefix="$work/crashes-$t/" >"$work/$t.log" 2>&1 &
    eval "pid_$t=$!"
  done
fi
mkdir -p "$work/soak-data"
"$drivers/soak_game" assets "$work/soak-data" "$soak_frames" 50000 2048 >"$work/soak.log" 2>&1 &
soak_pid=$!

# ---- store writes killed at random moments ----
"$drivers/store_kill_test" kill "$work/kill" "$kills" "$RANDOM" >"$work/kill.log" 2>&1
kill_status=$?
line=$(grep '^kills ' "$work/kill.log" || echo "kills 0 failures 1")
read -r _ k _ f _ g <<<"$line"
[ "$kill_status" = 0 ] || [ "$f" != 0 ] || f=1
row "store kills" "$k" "$f" "$k" "(last generation $g)"

# ---- the game killed during play ----
data="$work/game-data"
mkdir -p "$data"
gfail=0
for ((i = 0; i < game_kills; i++)); do
  "$game" --headless --autoplay --frames 100000000 --data-dir "$data" >"$work/game-kill.log" 2>&1 &
  gpid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
  kill -KILL "$gpid" 2>/dev/null
  wait "$gpid" 2>/dev/null
  if ! "$drivers/store_kill_test" verify "$data" >>"$work/game-verify.log" 2>&1; then gfail=$((gfail + 1)); fi
done
if ! timeout 60 "$game" --headless --autoplay --frames 600 --data-dir "$data" >"$work/game-after.log" 2>&1; then
  gfail=$((gfail + 1))
  echo "the game did not run cleanly after the kills (see $work/game-after.log)"
fi
stores=$(ls "$data" 2>/dev/null | tr '\n' ' ')
row "game kills" "$game_kills" "$gfail" "$game_kills" "(data folder: ${stores:-no store files written yet})"

# ---- the game killed while units fly and stand on station piles, and just after level changes ----
# unit_kill_test plays the game in a child process and kills it; the restart must hold every unit
# (carried + on stations + in flight + consumed = made) and a level change must be whole.
unit_kill_row() {  # NAME MODE CASES
  local log="$work/unit-$2.log"
  "$drivers/unit_kill_test" "$2" assets "$work/unit-$2" "$3" "$RANDOM" >"$log" 2>&1
  local status=$?
  local c f s
  read -r _ c _ f _ s <<<"$(grep '^cases ' "$log" || echo "cases 0 failures 1 skipped 0")"
  [ "$status" = 0 ] || [ "$f" != 0 ] || f=1
  row "$1" "$c" "$f" "$c" "($s more found no such moment before the game's end)"
}
if cmake --build build/reliability -j "$jobs" --target unit_kill_test >>"$work/build.log" 2>&1; then
  unit_kill_row "kills in flight" flight "$unit_kills"
  unit_kill_row "level-change kills" level "$unit_kills"
else
  row "kills in flight" 1 1 0 "(unit_kill_test did not build: see $work/build.log)"
fi

# ---- two copies of the game on one data folder ----
# The second copy says so in one line and exits with code 4 without touching the stores; the first
# plays on and, once it quits or is killed, the folder is free again.
two_copies() {
  local dir="$work/two-copies" cases=0 fails=0 i w first status
  mkdir -p "$dir"
  for ((i = 0; i < 4; i++)); do
    "$game" --headless --autoplay --frames 100000000 --data-dir "$dir" >"$work/copy-first.log" 2>&1 &
    first=$!
    for ((w = 0; w < 200; w++)); do [ "$(cat "$dir/lock" 2>/dev/null)" = "$first" ] && break; sleep 0.05; done
    timeout 60 "$game" --headless --autoplay --frames 600 --data-dir "$dir" >"$work/copy-second.log" 2>&1
    status=$?
    cases=$((cases + 1))
    if [ "$status" != 4 ] || [ "$(wc -l <"$work/copy-second.log")" != 1 ] ||
      ! grep -q "Another copy of the game (process $first) is using the data folder" "$work/copy-second.log"; then
      fails=$((fails + 1))
      echo "two copies: the second copy ran or said it otherwise (exit $status, see $work/copy-second.log)"
    fi
    if ((i % 2 == 0)); then kill -TERM "$first"; else kill -KILL "$first"; fi
    wait "$first" 2>/dev/null
    cases=$((cases + 1))
    if ! "$drivers/store_kill_test" verify "$dir" >>"$work/copy-verify.log" 2>&1 ||
      ! timeout 60 "$game" --headless --autoplay --frames 300 --data-dir "$dir" >"$work/copy-after.log" 2>&1; then
      fails=$((fails + 1))
      echo "two copies: after the first ended the folder was damaged or not free (see $work/copy-after.log)"
    fi
  done
  row "two copies" "$cases" "$fails" "$cases" "(second copy refused with code 4; the folder free after a quit and a kill)"
}
two_copies

# ---- damaged store files: unit cases, then the game started on each ----
gtest_row() {  # NAME FILTER
  local log="$work/gtest-$1.log"
  build/release/tests/platform_tests --gtest_filter="$2" >"$log" 2>&1
  local status=$?
  local passed failed_count
  passed=$(grep -oE '\[  PASSED  \] [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  failed_count=$(grep -oE '\[  FAILED  \] [0-9]+ test' "$log" | grep -oE '[0-9]+' || echo 0)
  [ "$status" = 0 ] || [ "$failed_count" != 0 ] || failed_count=1
  echo "$((passed + failed_count)) $failed_count"
}
# gtest_counts LOG STATUS: "cases failures" of a test binary's log.
gtest_counts() {
  local passed failed_count
  passed=$(grep -oE '\[  PASSED  \] [0-9]+' "$1" | grep -oE '[0-9]+$' || echo 0)
  failed_count=$(grep -oE '\[  FAILED  \] [0-9]+ test' "$1" | grep -oE '[0-9]+' || echo 0)
  [ "$2" = 0 ] || [ "$failed_count" != 0 ] || failed_count=1
  echo "$((passed + failed_count)) $failed_count"
}
read -r dc df <<<"$(gtest_row damaged '*DamagedStoreFile*:StoreFileTest.*')"
gd=0
gcases=0
damage() {  # NAME COMMAND...
  local name=$1
  shift
  local dir="$work/damaged-$name"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && "$@")
  gcases=$((gcases + 1))
  if ! timeout 30 "$game" --headless --autoplay --frames 300 --data-dir "$dir" >"$dir.log" 2>&1; then
    gd=$((gd + 1))
    echo "damaged $name: the game failed or hung (see $dir.log)"
  fi
  if ! ls "$dir" | grep -q 'save.json.corrupt-'; then
    gd=$((gd + 1))
    echo "damaged $name: save.json was not kept aside"
  fi
}
damage truncated sh -c 'printf "{\"version\": 1, \"int\": {\"a\": 1" > save.json'
damage garbage sh -c 'head -c 4096 /dev/urandom > save.json'
damage wrong-types sh -c 'printf "{\"version\": 1, \"int\": {\"a\": \"one\"}}" > save.json'
damage 100mb sh -c 'head -c 104857600 /dev/zero | tr "\0" " " > save.json'
damage directory mkdir save.json
damage fifo mkfifo save.json
damage symlink-device ln -s /dev/zero save.json
row "damaged files" "$((dc + gcases))" "$((df + gd))" "$((dc + gcases))" "(unit cases $dc incl. unreadable, read-only folder, full disk; game starts $gcases)"

# ---- hostile content ----
"$drivers/hostile_content" "$work/hostile" >"$work/hostile.log" 2>&1
hstatus=$?
read -r _ hc _ hf <<<"$(grep '^cases ' "$work/hostile.log" || echo "cases 0 failures 1")"
[ "$hstatus" = 0 ] || [ "$hf" != 0 ] || hf=1
read -r uc uf <<<"$(gtest_row hostile '*HostileContent*:*MediaPath*:*NestingAcrossFiles*')"
shipped=0
"$tool" validate --assets assets $(find assets -name '*.json' | sort) >"$work/shipped.log" 2>&1 || shipped=1
row "hostile content" "$((hc + uc + 1))" "$((hf + uf + shipped))" "$((hc + uc + 1))" "(full size $hc, unit $uc, shipped content validates)"

# ---- hostile models and images: full size through the loader and the tool, then unit cases ----
hostile_media_stage() {
  "$drivers/hostile_media" "$work/hostile-media" >"$work/hostile-media.log" 2>&1
  local status=$? mc mf uc uf
  read -r _ mc _ mf <<<"$(grep '^cases ' "$work/hostile-media.log" || echo "cases 0 failures 1")"
  [ "$status" = 0 ] || [ "$mf" != 0 ] || mf=1
  read -r uc uf <<<"$(gtest_row hostile-media '*HostileModelFile*:*ImageBytes*:*HostileMediaFixture*')"
  row "hostile media" "$((mc + uc))" "$((mf + uf))" "$((mc + uc))" "(full size $mc, unit $uc)"
}
hostile_media_stage

# ---- hostile saves and options: the game started on each, in a time limit ----
# save_case NAME SAVE-INT-JSON PREFS-INT-JSON CHECK: writes the two stores, runs the game headless
# for 300 frames, and CHECK (a shell test on $summary) must hold for the summary line.
hostile_saves_stage() {
  local hc=0 hf=0
  save_case() {
    local name=$1 save=$2 prefs=$3 check=$4 dir="$work/hostile-save-$1"
    rm -rf "$dir" && mkdir -p "$dir"
    printf '{"version": 1, "int": {%s}}' "$save" >"$dir/save.json"
    printf '{"version": 1, "int": {%s}}' "$prefs" >"$dir/prefs.json"
    hc=$((hc + 1))
    if ! timeout 60 "$game" --headless --autoplay --scene Game --frames 300 --data-dir "$dir" >"$dir.log" 2>&1; then
      hf=$((hf + 1)); echo "hostile save $name: the game failed or hung (see $dir.log)"; return
    fi
    summary=$(grep '^Run: ' "$dir.log")
    if ! eval "$check"; then hf=$((hf + 1)); echo "hostile save $name: $summary"; fi
  }
  # Counts of the summary: five numbers after "counts".
  counts_within() { # LOW HIGH
    local c
    for c in $(sed -n 's/.*counts \([-0-9 ]*\), balance.*/\1/p' <<<"$summary"); do
      [ "$c" -ge "$1" ] && [ "$c" -le "$2" ] || return 1
    done
  }
  local all9999='"ResourceWood_Level": 9999, "ResourceStone_Level": 9999, "ResourcePlank_Level": 9999, "ResourceBrick_Level": 9999, "ResourceGold_Level": 9999'
  # Carried kinds (the first four) are held to the carrying limit (at most 1000), gold to its maximum.
  carried_within() { counts_within 0 9999 && [ "$(carried_max)" -le 1000 ]; }
  carried_max() { sed -n 's/.*counts \([0-9]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\) .*/\1\n\2\n\3\n\4/p' <<<"$summary" | sort -n | tail -1; }
  save_case counts-9999 "$all9999" '"Level": 0' 'carried_within'
  save_case counts-9999-carry-max "$all9999, \"UpgradeCarry_Level\": 2147483647" '"Level": 1' 'carried_within'
  save_case counts-negative '"ResourceWood_Level": -5, "ResourceStone_Level": -2147483648, "ResourceGold_Level": -1' \
    '"Level": 0' 'counts_within 0 9999'
  save_case level-int-max '' '"Level": 2147483647' '[[ $summary == *", level 3, "* ]]'
  save_case level-billion '' '"Level": 1000000000' '[[ $summary == *", level 3, "* ]]'
  save_case level-negative '' '"Level": -2147483648' '[[ $summary == *", level 3, "* ]]'

  # A replay of one 200 MB line: refused with its reason, in bounded memory (1 GiB of address space).
  local rec="$work/hostile-line.rec"
  { head -c 209715200 /dev/zero | tr '\0' 'a'; echo; } >"$rec"
  hc=$((hc + 1))
  (ulimit -v 1048576; timeout 60 "$game" --headless --replay "$rec" --data-dir "$work/hostile-opts") \
    >"$work/hostile-line.log" 2>&1
  if [ $? != 2 ] || ! grep -q "is not a replay file" "$work/hostile-line.log"; then
    hf=$((hf + 1)); echo "hostile replay line: not refused in bounded memory (see $work/hostile-line.log)"
  fi
  { echo "brindle-replay 1"; echo "seed 1"; head -c 209715200 /dev/zero | tr '\0' 'a'; echo; } >"$rec"
  hc=$((hc + 1))
  (ulimit -v 1048576; timeout 60 "$game" --headless --replay "$rec" --data-dir "$work/hostile-opts") \
    >"$work/hostile-line2.log" 2>&1
  if [ $? != 2 ] || ! grep -q "longer than the 1 MiB a line may be" "$work/hostile-line2.log"; then
    hf=$((hf + 1)); echo "hostile replay line 2: not refused in bounded memory (see $work/hostile-line2.log)"
  fi
  rm -f "$rec"
  # A recording into a FIFO, an empty data folder name, a font that is not a font.
  mkfifo "$work/hostile.fifo"
  hc=$((hc + 1))
  timeout 20 "$game" --headless --frames 5 --record "$work/hostile.fifo" --data-dir "$work/hostile-opts" \
    >"$work/hostile-fifo.log" 2>&1
  if [ $? != 1 ] || ! grep -q "it is a FIFO" "$work/hostile-fifo.log"; then
    hf=$((hf + 1)); echo "hostile --record FIFO: blocked or not refused (see $work/hostile-fifo.log)"
  fi
  hc=$((hc + 1))
  timeout 20 "$game" --headless --frames 5 --data-dir "" >"$work/hostile-datadir.log" 2>&1
  if [ $? != 2 ]; then hf=$((hf + 1)); echo "hostile --data-dir \"\": not refused"; fi
  hc=$((hc + 1))
  head -c 4096 /dev/urandom >"$work/hostile-font.ttf"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$game" --frames 2 --fps 0 \
    --font "$work/hostile-font.ttf" --data-dir "$work/hostile-opts" >"$work/hostile-font.log" 2>&1
  if [ $? != 0 ] || ! grep -q "placeholder font" "$work/hostile-font.log"; then
    hf=$((hf + 1)); echo "hostile --font: the game failed (see $work/hostile-font.log)"
  fi
  # A save file of mode 0644 keeps its mode across the game's atomic writes.
  hc=$((hc + 1))
  chmod 0644 "$work/hostile-save-counts-9999/save.json"
  timeout 60 "$game" --headless --autoplay --scene Game --frames 120 --data-dir "$work/hostile-save-counts-9999" \
    >/dev/null 2>&1
  if [ "$(stat -c %a "$work/hostile-save-counts-9999/save.json")" != 644 ]; then
    hf=$((hf + 1)); echo "hostile save mode: save.json is $(stat -c %a "$work/hostile-save-counts-9999/save.json")"
  fi
  local uc uf
  read -r uc uf <<<"$(build/release/tests/gameplay_tests --gtest_filter='*StoredCount*:*HostileSave*' \
    >"$work/gtest-hostile-saves.log" 2>&1; gtest_counts "$work/gtest-hostile-saves.log" $?)"
  row "hostile saves, options" "$((hc + uc))" "$((hf + uf))" "$((hc + uc))" "(game starts $hc, unit $uc)"
}
hostile_saves_stage

# ---- fuzzing ----
if [ "$have_fuzz" = 1 ]; then
  for t in $fuzz_targets; do
    eval "wait \$pid_$t"
    status=$?
    runs=$(grep -oE 'Done [0-9]+ runs' "$work/$t.log" | grep -oE '[0-9]+' || echo 0)
    crashes=$(ls "$work/crashes-$t" | wc -l)
    [ "$status" = 0 ] || [ "$crashes" != 0 ] || crashes=1
    row "fuzz ${t#fuzz_}" 1 "$crashes" "$runs" "(${fuzz_seconds} s)"
    [ "$crashes" = 0 ] || keep=1
  done
else
  row "fuzzing" 5 5 0 "(clang with libFuzzer not available)"
fi

# ---- soak: in-process invariants, and the game binary's memory sampled from outside ----
"$game" --headless --autoplay --frames "$soak_frames" --data-dir "$work/soak-game" >"$work/soak-game.log" 2>&1 &
gpid=$!
rss_start=0 rss_end=0 rss_max=0 samples=0
warm=$(date +%s)
while kill -0 "$gpid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$gpid/status" 2>/dev/null || echo "")
  if [ -n "$rss" ]; then
    # The first sample a second after start is the warm-up value.
    if [ "$rss_start" = 0 ] && [ $(($(date +%s) - warm)) -ge 1 ]; then rss_start=$rss; fi
    [ "$rss" -gt "$rss_max" ] && rss_max=$rss
    rss_end=$rss
    samples=$((samples + 1))
  fi
  sleep 0.5
done
wait "$gpid"
game_status=$?
[ "$rss_start" = 0 ] && rss_start=$rss_end
sfail=0
[ "$game_status" = 0 ] || sfail=$((sfail + 1))
if [ "$rss_max" -gt $((rss_start + 2048)) ]; then
  sfail=$((sfail + 1))
  echo "soak: the game's resident memory rose from $rss_start to $rss_max KiB"
fi
row "soak game" 1 "$sfail" "$soak_frames" "(rss ${rss_start} -> ${rss_end} KiB, max ${rss_max}, $samples samples)"
wait "$soak_pid"
soak_status=$?
read -r _ sframes _ s0 _ s1 _ smax _ sf <<<"$(grep '^frames ' "$work/soak.log" || echo "frames 0 a 0 b 0 c 0 failures 1")"
[ "$soak_status" = 0 ] || [ "$sf" != 0 ] || sf=1
row "soak invariants" 1 "$sf" "$sframes" "(rss ${s0} -> ${s1} KiB, max ${smax})"
[ "$sf" = 0 ] || keep=1

echo
printf '%-22s %8s %9s %12s  %s\n' "stage" "cases" "failures" "executions" "notes"
for r in "${rows[@]}"; do echo "$r"; done
if [ "$failed" = 0 ]; then
  echo "reliability: all stages passed"
else
  keep=1
  echo "reliability: FAILURES (logs kept in $work)"
fi
exit "$failed"
