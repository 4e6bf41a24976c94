#!/bin/sh
# walk.sh OUT [SCRIPT...]: walks the game on a real X display. Starts a
# virtual X server (Xvfb, 1280 x 720) and runs the session driver on the
# window host, so every click is a real pointer event at the button's
# centre and every key a real key event. Writes a screenshot of the screen
# (import -window root) for every step a script asks for into OUT.
#
# Without SCRIPT, a new career on an empty save folder (OUT/data):
# tools/sessions/walk.txt, the window closed by its close request, then
# tools/sessions/walk_again.txt on the same folder, the window stretched to
# 1280 x 720; then the shipped game started once, shown to reach the title
# and closed the same way. The session's sound goes through SDL's disk
# driver into OUT/walk.wav, and the window host's frame-time log into
# OUT/frames_walk.log and OUT/frames_walk_again.log (tick, milliseconds,
# page).
#
# With SCRIPTs, each runs on an empty save folder of its own.
#
#   tools/walk.sh OUT [SCRIPT...]      (SESSION=path/to/session, GAME=path/to/torvane)
set -eu
out=${1:?usage: tools/walk.sh OUT [SCRIPT...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
session=${SESSION:-$root/build/tools/session}
game=${GAME:-$root/build/torvane}
closewindow=$(dirname "$session")/closewindow
fail() { echo "walk: $*" >&2; exit 1; }
[ -x "$session" ] || fail "no session driver at $session (build first)"
for tool in Xvfb xdpyinfo xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/deps.sh installs it)"
done
mkdir -p "$out"

# A display number nobody uses.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
i=0
until xdpyinfo -display ":$n" >/dev/null 2>&1; do
  i=$((i + 1))
  [ "$i" -le 100 ] || fail "Xvfb did not start (see $out/xvfb.log)"
  sleep 0.1
done
export DISPLAY=":$n"

if [ $# -gt 0 ]; then
  for script in "$@"; do
    SDL_AUDIODRIVER=dummy "$session" "$script" --window --out "$out" || fail "$script stopped (screenshots so far in $out)"
  done
  echo "walk: screenshots in $out"
  exit 0
fi

[ -x "$closewindow" ] || fail "no closewindow at $closewindow (build first)"
[ -x "$game" ] || fail "no game at $game (build first)"
data="$out/data"
rm -rf "$data"
mkdir -p "$data"
for script in walk walk_again; do
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$script.raw" TORVANE_FRAME_LOG="$out/frames_$script.log" \
    "$session" "$root/tools/sessions/$script.txt" --window --data "$data" --out "$out" ||
    fail "$script.txt stopped (screenshots so far in $out)"
  if command -v sox >/dev/null 2>&1 && [ -s "$out/$script.raw" ]; then
    sox -q -t raw -r 44100 -e floating-point -b 32 -c 2 "$out/$script.raw" "$out/$script.wav" && rm -f "$out/$script.raw"
  fi
done

# The shipped game: to the title, a screenshot, closed by its close request.
SDL_AUDIODRIVER=dummy "$game" --data "$data" >"$out/game.log" 2>&1 &
pid=$!
sleep 8
kill -0 "$pid" 2>/dev/null || fail "the game stopped before the title (see $out/game.log)"
import -window root "$out/walk_16_shipped_title.png"
"$closewindow" torvane || { kill "$pid"; fail "the game's window did not take the close request"; }
i=0
while kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  [ "$i" -le 50 ] || { kill "$pid"; fail "the game did not quit on its close request"; }
  sleep 0.1
done
wait "$pid" || fail "the game quit with an error (see $out/game.log)"
echo "walk: screenshots in $out"
