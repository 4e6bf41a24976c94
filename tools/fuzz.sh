#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz: tools/fuzz.sh TARGET|all MINUTES
#
# Builds the clang fuzz build in build-fuzz/ (coverage, ASan, UBSan), makes
# each target's seeds from the shipped files (and tests/fuzz/seeds/) and its
# dictionary of element, attribute and key names, then runs the targets for
# MINUTES each (fractions allowed: 0.5 is 30 seconds), FUZZ_JOBS at once
# (default 4) under nice. Everything goes to build-fuzz/fuzz/: the growing
# corpus (corpus/T), the log (T.log) and any finding (findings/T/), which
# becomes a file under tests/fuzz/regressions/T/ once mended. Exits non-zero
# when a target found a crash, leak, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
all=(vars objects tracks roaddata achievements settings library params slot wav raster)
if [ $# -ne 2 ]; then
  echo "usage: tools/fuzz.sh TARGET|all MINUTES   (targets: ${all[*]})" >&2
  exit 2
fi
if [ "$1" = all ]; then targets=("${all[@]}"); else targets=("$1"); fi
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz: no target \"$t\" (targets: ${all[*]})" >&2; exit 2; }
done
seconds=$(awk -v m="$2" 'BEGIN { s = int(m * 60 + 0.5); print (s > 0 ? s : 0) }')
[ "$seconds" -gt 0 ] || { echo "fuzz: MINUTES must be above 0" >&2; exit 2; }
jobs=${FUZZ_JOBS:-4}

b=build-fuzz
if [ ! -f $b/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B $b -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_FUZZ=ON \
    -DTORVANE_TESTS=OFF -DTORVANE_BENCH=OFF >/dev/null
fi
nice -n 10 cmake --build $b --target fuzz_all -j"${BUILD_JOBS:-4}" >/dev/null
out=$b/fuzz
mkdir -p $out

# --- seeds: one folder a target ---
seed() {  # seed TARGET FILE...
  mkdir -p "$out/seeds/$1"
  local t=$1
  shift
  for f in "$@"; do cp "$f" "$out/seeds/$t/"; done
}
make_seeds() {
  rm -rf $out/seeds
  seed vars data/Vars_class_vars.xml
  seed objects data/Game_Data_object1.xml
  mkdir -p $out/seeds/tracks
  for laps in 1 3; do { echo $laps; cat data/Game_Data_level1.xml; } >$out/seeds/tracks/level1_$laps.xml; done
  seed roaddata data/RoadData.xml
  seed achievements data/Achievements.xml
  seed settings data/settings.xml
  seed library $(grep -rl "<library" assets --include='*.xml')
  mkdir -p $out/seeds/params
  grep -ohE '(params|initparams|values)="[^"]*"' data/*.xml | sed -E 's/^[a-z]+="//; s/"$//' | sort -u |
    head -300 | awk -v d=$out/seeds/params '{ f = d "/p" NR; printf "%s", $0 > f; close(f) }'
  seed slot tests/fuzz/seeds/slot/*
  mkdir -p $out/seeds/wav
  for w in $(find $b/sounds -name '*.wav' -size -64k | sort | head -8); do cp "$w" $out/seeds/wav/; done
  local click=$b/sounds/sound_click_tap.wav
  if [ -f $click ] && command -v sox >/dev/null; then
    sox $click -r 22050 -b 8 $out/seeds/wav/click_22k_8bit.wav
    sox $click -r 48000 -c 1 -e floating-point -b 32 $out/seeds/wav/click_48k_float.wav
    sox $click -r 11025 -b 24 $out/seeds/wav/click_11k_24bit.wav
  fi
  mkdir -p $out/seeds/raster
  for p in $(find $b/raster -name '*.px' -size -8k | sort | head -40); do
    cp "$p" "$out/seeds/raster/$(echo "${p#$b/raster/}" | tr / _)"
  done
}

# --- dictionaries: the names the seeds use ---
quote() { sed 's/\\/\\\\/g; s/"/\\"/g; s/^/"/; s/$/"/'; }
make_dicts() {
  for t in vars objects tracks roaddata achievements settings library; do
    { grep -ohE '<[A-Za-z_][A-Za-z0-9_]*' $out/seeds/$t/* | sort -u
      grep -ohE '[A-Za-z_][A-Za-z0-9_]*="' $out/seeds/$t/* | sort -u; } | quote >$out/$t.dict
  done
  grep -ohE '[A-Za-z_][A-Za-z0-9_]*=' $out/seeds/params/* | sort -u | quote >$out/params.dict
  printf '%s\n' "," "=" "true" "false" "-1" "1e999" "NaN" | quote >>$out/params.dict
  grep -ohE '"[A-Za-z_0-9]+":' $out/seeds/slot/* | sort -u | quote >$out/slot.dict
  printf '%s\n' "2147483648" "-2147483649" "1e999" "[[[[" "{}" "null" "true" | quote >>$out/slot.dict
  printf '%s\n' RIFF WAVE "fmt " data LIST | quote >$out/wav.dict
  printf '%s\n' TVPX | quote >$out/raster.dict
}
make_seeds
make_dicts

# --- the runs ---
run_one() {
  local t=$1
  mkdir -p $out/corpus/$t $out/findings/$t
  # -close_fd_mask=3: the game's own messages stay out of the log; libFuzzer
  # and sanitizer reports still reach it.
  nice -n 10 $b/tests/fuzz/fuzz_$t $out/corpus/$t $out/seeds/$t -dict=$out/$t.dict \
    -max_total_time=$seconds -timeout=30 -rss_limit_mb=3072 -max_len=262144 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix=$out/findings/$t/ >$out/$t.log 2>&1 || true
}
running=0
for t in "${targets[@]}"; do
  rm -f $out/findings/$t/*
  run_one "$t" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-13s %10s %9s %7s  %s\n' target runs "exec/s" cover result
for t in "${targets[@]}"; do
  log=$out/$t.log
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' $log | grep -oE '[0-9]+$' || echo "?")
  speed=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' $log | grep -oE '[0-9]+$' || echo "?")
  cover=$(grep -oE 'cov: [0-9]+' $log | tail -1 | grep -oE '[0-9]+' || echo "?")
  found=$(ls $out/findings/$t 2>/dev/null | head -3 | tr '\n' ' ')
  if [ -n "$found" ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' $log; then
    result="FOUND ${found:-see $log}"
    status=1
  else
    result=ok
  fi
  printf '%-13s %10s %9s %7s  %s\n' "$t" "$runs" "$speed" "$cover" "$result"
done
exit $status
