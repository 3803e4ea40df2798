#!/usr/bin/env bash
# `korvex --bot` plays through the pointer: headless for two minutes it exits 0 and prints one
# JSON line of what it played; the same seed plays the same game; offscreen it leaves a picture;
# a bad seed is refused like any bad value.
set -u
exe="$1"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

field() { sed -n "s/.*\"$2\":\([0-9]*\).*/\1/p" "$1"; }

"$exe" --headless --start --bot --seconds 120 --profile "$dir/a" >"$dir/a.out" 2>"$dir/a.err" \
  || { echo "FAIL headless bot run exited $?"; cat "$dir/a.err"; fail=1; }
[ "$(wc -l <"$dir/a.out")" = 1 ] || { echo "FAIL wanted one line on stdout:"; cat "$dir/a.out"; fail=1; }
[ "$(field "$dir/a.out" turns)" -ge 3 ] 2>/dev/null || { echo "FAIL too few turns: $(cat "$dir/a.out")"; fail=1; }
[ "$(field "$dir/a.out" failed_drops)" = 0 ] || { echo "FAIL drops that did not land: $(cat "$dir/a.out")"; fail=1; }
[ "$(field "$dir/a.out" units_launched)" -gt 0 ] 2>/dev/null || { echo "FAIL no units: $(cat "$dir/a.out")"; fail=1; }
grep -q '"coins_earned":' "$dir/a.out" || { echo "FAIL no coins field"; fail=1; }

# The same seed on a fresh profile plays the same game.
"$exe" --headless --bot --seed 7 --seconds 60 --profile "$dir/b" >"$dir/b.out" 2>/dev/null
"$exe" --headless --bot --seed 7 --seconds 60 --profile "$dir/c" >"$dir/c.out" 2>/dev/null
cmp -s "$dir/b.out" "$dir/c.out" || { echo "FAIL seed 7 played two games:"; cat "$dir/b.out" "$dir/c.out"; fail=1; }

"$exe" --offscreen --start --bot --seed 1 --seconds 6 --screenshot "$dir/shot.png" --profile "$dir/d" \
  >"$dir/d.out" 2>"$dir/d.err" || { echo "FAIL offscreen bot run"; cat "$dir/d.err"; fail=1; }
[ -s "$dir/shot.png" ] || { echo "FAIL no screenshot"; fail=1; }
[ "$(field "$dir/d.out" drops)" -ge 1 ] 2>/dev/null || { echo "FAIL no drop in six seconds: $(cat "$dir/d.out")"; fail=1; }

"$exe" --headless --bot --seed banana >/dev/null 2>"$dir/e.err"
[ $? = 2 ] || { echo "FAIL a bad seed should exit 2"; fail=1; }
grep -q 'is not a seed' "$dir/e.err" || { echo "FAIL bad seed message: $(cat "$dir/e.err")"; fail=1; }
exit $fail
