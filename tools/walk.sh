#!/bin/sh
# walk.sh OUT [SCRIPT...]: walks the game on a real X display. Starts a
# virtual X server (Xvfb, 1280 x 720) and runs the session driver on the
# window host, so every click is a real pointer event at the button's
# centre and every key a real key event. Writes a screenshot of the screen
# (import -window root) for every step a script asks for into OUT.
#
# Without SCRIPT, a new career on an empty save folder (OUT/data):
# tools/sessions/walk.txt, the window closed by its close request, then
# tools/sessions/walk_again.txt on the same folder (the same career: marks,
# cash, paint and upgrade levels), the window stretched to 1280 x 720 and to
# 1200 x 400 (the stage fitted, black bars beside it, still clicked); then
# the shipped game started once, shown to reach the title and closed the
# same way. Each session's sound goes through SDL's disk
# driver into OUT/walk.wav and OUT/walk_again.wav, checked by soundcheck
# --check against its sound log (OUT/sound_*.log; the findings in
# OUT/soundcheck_*.txt): silence while a music should play stops the walk.
# The window host's frame-time logs (OUT/frames_*.log: tick, milliseconds,
# page) are summarised by framelog into OUT/frames_summary.txt, and every
# screenshot goes on one contact sheet, OUT/walk_sheet.png.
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
soundcheck=$(dirname "$session")/soundcheck
framelog=$(dirname "$session")/framelog
fail() { echo "walk: $*" >&2; exit 1; }
[ -x "$session" ] || fail "no session driver at $session (build first)"
for tool in Xvfb xdpyinfo xdotool import sox; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/deps.sh installs it)"
done
mkdir -p "$out"

# The virtual X server takes the first free display number itself (an X
# server elsewhere on the machine may hold a number and leave no file in
# /tmp).
Xvfb -displayfd 9 -screen 0 1280x720x24 -nolisten tcp 9>"$out/xvfb.display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
i=0
until n=$(cat "$out/xvfb.display" 2>/dev/null) && [ -n "$n" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; do
  i=$((i + 1))
  [ "$i" -le 100 ] && kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start (see $out/xvfb.log)"
  sleep 0.1
done
export DISPLAY=":$n" SDL_VIDEODRIVER=x11

if [ $# -gt 0 ]; then
  for script in "$@"; do
    SDL_AUDIODRIVER=dummy "$session" "$script" --window --out "$out" || fail "$script stopped (screenshots so far in $out)"
  done
  echo "walk: screenshots in $out"
  exit 0
fi

for tool in "$closewindow" "$soundcheck" "$framelog"; do
  [ -x "$tool" ] || fail "no $(basename "$tool") at $tool (build first)"
done
[ -x "$game" ] || fail "no game at $game (build first)"
data="$out/data"
rm -rf "$data"
mkdir -p "$data"
# Nothing an earlier walk left in OUT is taken for this one's (the shipped
# game's wait reads its frame log).
rm -f "$out"/walk_*.png "$out"/walk*.wav "$out"/walk*.raw "$out"/frames_*.log "$out"/sound_*.log \
  "$out"/soundcheck_*.txt "$out"/frames_summary.txt "$out"/game.log "$out"/career.txt
for script in walk walk_again; do
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$script.raw" TORVANE_FRAME_LOG="$out/frames_$script.log" \
    TORVANE_SOUND_LOG="$out/sound_$script.log" \
    "$session" "$root/tools/sessions/$script.txt" --window --data "$data" --out "$out" ||
    fail "$script.txt stopped (screenshots so far in $out)"
  [ -s "$out/$script.raw" ] || fail "$script.txt made no sound (SDL's disk driver wrote nothing)"
  sox -q -t raw -r 44100 -e floating-point -b 32 -c 2 "$out/$script.raw" "$out/$script.wav" ||
    fail "sox could not make $script.wav"
  rm -f "$out/$script.raw"
  # No silent 10 ms while a music should play; steps above half of full
  # scale listed with the sounds that began just before them.
  "$soundcheck" --check "$out/$script.wav" --events "$out/sound_$script.log" >"$out/soundcheck_$script.txt" ||
    { cat "$out/soundcheck_$script.txt"; fail "$script.wav has silence while a music should play"; }
done

# The shipped game: to the title (seen in its frame log), a screenshot,
# closed by its close request.
SDL_AUDIODRIVER=dummy TORVANE_FRAME_LOG="$out/frames_shipped.log" "$game" --data "$data" >"$out/game.log" 2>&1 &
pid=$!
i=0
titleTicks() { awk '$3 == "title" { n++ } END { print n + 0 }' "$out/frames_shipped.log" 2>/dev/null || echo 0; }
until [ "$(titleTicks)" -ge 45 ]; do
  kill -0 "$pid" 2>/dev/null || fail "the game stopped before the title (see $out/game.log)"
  i=$((i + 1))
  [ "$i" -le 600 ] || { kill "$pid"; fail "the game did not show the title within a minute"; }
  sleep 0.1
done
import -window root "$out/walk_20_shipped_title.png"
"$closewindow" torvane || { kill "$pid"; fail "the game's window did not take the close request"; }
i=0
while kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  [ "$i" -le 50 ] || { kill "$pid"; fail "the game did not quit on its close request"; }
  sleep 0.1
done
wait "$pid" || fail "the game quit with an error (see $out/game.log)"

# Every screenshot on one contact sheet: the game's window (centred on the
# screen) cut out, the stretched one whole.
if command -v montage >/dev/null 2>&1; then
  cells="$out/sheet_cells"
  rm -rf "$cells"
  mkdir -p "$cells"
  for shot in "$out"/walk_*.png; do
    name=$(basename "$shot" .png)
    case "$name" in
      *stretched*) convert "$shot" -resize 800x480 "$cells/$name.png" ;;
      *) convert "$shot" -crop 800x480+240+120 +repage "$cells/$name.png" ;;
    esac
  done
  montage -label '%t' -pointsize 16 "$cells"/*.png -geometry 400x240+4+4 -tile 4x "$out/walk_sheet.png" ||
    fail "could not make the contact sheet"
  rm -rf "$cells"
fi
# What the sound check and the frame-time logs measured.
"$framelog" "$out"/frames_walk.log "$out"/frames_walk_again.log "$out"/frames_shipped.log >"$out/frames_summary.txt"
cat "$out"/soundcheck_walk.txt "$out"/soundcheck_walk_again.txt "$out/frames_summary.txt"
echo "walk: screenshots in $out"
