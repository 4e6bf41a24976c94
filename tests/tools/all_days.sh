#!/bin/sh
# One part of the all-days session on a fresh career: the script's other
# steps, and of its `day N` / `drive` pairs every PARTS-th from the PART-th
# (0-based), so the parts together drive every day and can run side by side.
# Usage: all_days.sh SESSION SCRIPT PART PARTS
session=${1:?usage: all_days.sh SESSION SCRIPT PART PARTS} script=${2:?} part=${3:?} parts=${4:?}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
awk -v part="$part" -v parts="$parts" '
  /^#/ || /^[ \t]*$/ { next }
  /^day / { keep = (n++ % parts == part) }
  /^(day|drive)( |$)/ { if (keep) print; next }
  { print }
' "$script" >"$dir/part.txt"
grep -q '^day ' "$dir/part.txt" || { echo "all_days: part $part of $parts drives no day"; exit 1; }
"$session" "$dir/part.txt" --data "$dir/data" --out "$dir/out"
