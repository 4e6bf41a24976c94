#!/bin/sh
# walk.sh OUT: walks the game on a real X display. Starts a virtual X
# server (Xvfb) the size of the stage and runs the session driver on the
# window host, so every click is a real pointer event at the button's
# centre and every key a real key event: tools/sessions/cold_start.txt (the
# cold-start path) and then tools/sessions/keys.txt (the desktop keys and
# the pause overlay), or the one SCRIPT given. Writes a screenshot of the
# screen (import -window root) for every page a script visits, plus the
# stage of every frame, into OUT.
#
#   tools/walk.sh OUT [SCRIPT]      (SESSION=path/to/session to use another build)
set -eu
out=${1:?usage: tools/walk.sh OUT [SCRIPT]}
root=$(cd "$(dirname "$0")/.." && pwd)
scripts=${2:-"$root/tools/sessions/cold_start.txt $root/tools/sessions/keys.txt"}
session=${SESSION:-$root/build/tools/session}
[ -x "$session" ] || { echo "walk: no session driver at $session (build first)" >&2; exit 1; }
mkdir -p "$out"

# A display number nobody uses.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 800x480x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
i=0
until xdpyinfo -display ":$n" >/dev/null 2>&1; do
  i=$((i + 1))
  if [ "$i" -gt 100 ]; then echo "walk: Xvfb did not start (see $out/xvfb.log)" >&2; exit 1; fi
  sleep 0.1
done

for script in $scripts; do
  DISPLAY=":$n" SDL_AUDIODRIVER=dummy "$session" "$script" --window --out "$out"
done
echo "walk: screenshots in $out"
