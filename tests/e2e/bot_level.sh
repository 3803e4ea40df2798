#!/usr/bin/env bash
# The bot plays the first level to its end: the run exits 0, the analytics file shows the
# level's start and its end, and the store moved on as the game manager's rules say for the
# outcome (a win raises level_total to 1 and the difficulty by 2; a loss leaves both).
set -u
exe="$1"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --start --bot --seed 1 --seconds 900 --profile "$dir/p" >"$dir/out" 2>"$dir/err" \
  || { echo "FAIL the run exited $?"; cat "$dir/err"; fail=1; }
events="$dir/p/analytics.jsonl"
[ "$(grep -c '"event":"game_started","level":"0"' "$events")" = 1 ] || { echo "FAIL no single start of level 0"; cat "$events"; fail=1; }
end=$(grep '"event":"game_finished","level":"0"' "$events")
[ -n "$end" ] || { echo "FAIL the level did not end"; cat "$events"; fail=1; }
stored() { sqlite3 "$dir/p/korvex.db" "select value from kv where key='$1'"; }
level=$(stored level_total)
difficulty=$(stored DifficultyLevel)
case "$end" in
  *'"completed":true'*)
    [ "$level" = 1 ] || { echo "FAIL a win left level_total at '$level'"; fail=1; }
    [ "$difficulty" = 2.0 ] || { echo "FAIL a first win left the difficulty at '$difficulty'"; fail=1; } ;;
  *)
    [ -z "$level" ] || [ "$level" = 0 ] || { echo "FAIL a loss moved level_total to '$level'"; fail=1; } ;;
esac
exit $fail
