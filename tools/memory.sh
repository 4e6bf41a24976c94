#!/bin/sh
# Resident memory of a build, headless, through a whole career
# (tools/sessions/memory.txt: the title page, day 4's race, all 41 days)
# with the peak, and the size of the game's binary; MB are millions of bytes.
# Usage: tools/memory.sh [BUILD]   (default: build; make it a Release build)
build=${1:-build}
here=$(dirname "$0")
if [ ! -x "$build/tools/session" ] || [ ! -f "$build/torvane" ]; then
  echo "memory: no $build/tools/session or $build/torvane"
  exit 2
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/tools/session" "$here/sessions/memory.txt" --out "$dir" >"$dir/log"
rc=$?
grep -E '^(memory |session:)' "$dir/log"
[ "$rc" -eq 0 ] || { echo "memory: the session failed (exit $rc)"; exit 1; }
bytes=$(stat -c %s "$build/torvane")
rodata=$(size -A "$build/torvane" | awk '$1 == ".rodata" { print $2 }')
awk -v b="$bytes" -v r="$rodata" 'BEGIN { printf "binary: %.2f MB (%d bytes), .rodata %.2f MB\n", b / 1e6, b, r / 1e6 }'
