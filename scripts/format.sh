#!/usr/bin/env bash
# Formats every C++ file with clang-format; --check only reports.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || true)
[ -z "$files" ] && exit 0
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror $files
  echo "format: ok"
else
  clang-format -i $files
fi
