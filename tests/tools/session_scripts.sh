#!/bin/sh
# The session driver's answers to good and bad scripts: exit 2 and the line
# for a step it cannot run, exit 1 and the line for a step that fails, 0 and
# the outputs for a good one. Usage: session_scripts.sh path/to/session
session=${1:?usage: session_scripts.sh SESSION}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fails=0

# expect CODE TEXT ARGS...: the exit code and a piece of the error output.
expect() {
  code=$1 text=$2
  shift 2
  "$session" "$@" --out "$out" >"$out/stdout" 2>"$out/stderr"
  got=$?
  if [ "$got" -ne "$code" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$out/stderr"; }; then
    echo "FAIL: session $* gave $got (want $code), stderr:" && cat "$out/stderr"
    fails=$((fails + 1))
  fi
}

expect 2 '-e:1: unknown step "bogus"' -e 'bogus'
expect 2 '-e:2: day: the day must be a whole number from 1 to 41, not "42"' -e 'wait 1; day 42'
expect 2 '-e:1: open: no page named "nosuch"' -e 'open nosuch'
expect 2 '-e:1: set: set knows no "bogus"' -e 'set bogus 1'
expect 2 '-e:1: usage: click X Y | click NAME' -e 'click 1 2 3'
expect 2 '-e:1: click: Y must be a whole number from 0 to 479' -e 'click 10 480'
expect 1 '-e:1: page: "title" not current after 5 ticks' -e 'page title 5'
expect 1 '-e:2: click: no "btn_nothing" on the current page' -e 'page preparingscreen; click btn_nothing'
expect 2 '-e:1: drive: LAPS must be a whole number from 1 to 100, not "0"' -e 'drive 0'
expect 2 '-e:1: set: condition must be a number from 0 to 1, not "1.5"' -e 'set condition 1.5'
expect 1 '-e:1: drive: no race runs' -e 'drive 1'
expect 2 '-e:1: set: offroad must be a whole number from 0 to 1000000, not "-1"' -e 'set offroad -1'
expect 1 '-e:2: set: no race runs' -e 'wait 1; set turbo 1'
expect 0 '' -e 'tracks'
expect 2 '-e:2: cell: the day must be a whole number from 1 to 41, not "42"' -e 'wait 1; cell 42'
expect 2 '-e:1: cell: the day must be a whole number from 1 to 41, not "0"' -e 'cell 0'
expect 1 '-e:1: cell: the calendar is not the current page' -e 'cell 3'
expect 2 '-e:1: usage: hold NAME TICKS' -e 'hold arrow_up'
expect 2 '-e:1: hold: TICKS must be a whole number' -e 'hold arrow_up 0'
expect 1 '-e:2: hold: no "arrow_up" on the current page' -e 'wait 1; hold arrow_up 5'
expect 2 '-e:1: kill-at-save: no write stage named "nosuch"' -e 'kill-at-save nosuch'
expect 2 '-e:1: kill-at-save: N must be a whole number from 1 to 1000000, not "0"' -e 'kill-at-save written:0'
expect 2 '-e:1: seed: N must be a whole number from 0 to 4294967295, not "-1"' -e 'seed -1'
expect 2 '-e:1: set: set knows no "Total Laps"' -e 'set "Total Laps" 3'
expect 2 '-e:1: a quote is left open' -e 'set "Total Laps Completed 3'
expect 2 '-e:1: set stat: no statistic named "cash"' -e 'set stat cash 3'
expect 2 '-e:1: set: Total Time Played must be a whole number from 0 to 71582788' -e 'set "Total Time Played" 71582789'
expect 2 '-e:1: set: score must be a whole number from 0 to 2147483647, not "-1"' -e 'set score -1'
expect 0 '' -e 'set "Total Laps Completed" 19; set stat "Total Time Played" 3599; set score 7; wait 1'
expect 2 '-e:1: soak: the length is in ticks or minutes, not "hours"' -e 'soak 1 2 hours'
expect 2 '-e:1: soak: N must be a whole number from 1 to 100000000, not "0"' -e 'soak 1 0 ticks'
printf 'wait 2\n\n# a comment\nbogus 3\n' >"$out/bad.txt"
expect 2 "$out/bad.txt:4: unknown step" "$out/bad.txt"

# A good script: every output written.
expect 0 '' -e 'wav a.wav; frames f; wait 3; shot s.png; sheet sheet.png 2; set cash 5; frames off; wav off'
for f in a.wav f/000003.png s.png sheet.png; do
  [ -s "$out/$f" ] || { echo "FAIL: no $f"; fails=$((fails + 1)); }
done
# The memory marks: resident memory, the highest since the last mark, the peak.
expect 0 '' -e 'memory start; wait 3; memory later'
grep -qE '^memory later: resident [0-9.]+ MB \(highest since the last mark [0-9.]+ MB\), peak [0-9.]+ MB$' \
  "$out/stdout" || { echo "FAIL: no memory line:" && cat "$out/stdout"; fails=$((fails + 1)); }
[ "$fails" -eq 0 ]
