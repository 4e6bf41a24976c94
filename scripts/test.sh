#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: a release
# build and its tests, the window walk, then the same tests under
# AddressSanitizer and UBSan, the sound tests under ThreadSanitizer, the fuzz
# targets briefly, then the formatting check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

# A new career played in a real window under Xvfb, with its sound and
# frame times checked (tools/walk.sh); outputs in build/walk/.
tools/walk.sh build/walk

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_SANITIZE=ON -DTORVANE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j"$jobs" --output-on-failure

# The sound tests under ThreadSanitizer on SDL's disk audio driver (written
# to /dev/null as fast as it mixes), so the mixer's own thread runs; the
# dummy driver is no device.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_TSAN=ON -DTORVANE_BENCH=OFF >/dev/null
cmake --build build-tsan --target test_sound -j"$jobs"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0 TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir build-tsan -R '^test_sound\.' -j"$jobs" --output-on-failure

# The fuzz targets (clang, build-fuzz/): built, then each run for 30 seconds,
# all at once; a finding fails the run.
FUZZ_JOBS=$jobs BUILD_JOBS=$jobs tools/fuzz.sh all 0.5

scripts/format.sh --check
