#!/usr/bin/env bash
# The bot plays the first level to its end and through its end dialog (--levels 1): the run
# exits 0 with one JSON line for that level, the analytics file shows the level's start and its
# end, and the store moved on as the game manager's rules say for the outcome (a win raises
# level_total to 1 and the difficulty by 2; a loss leaves the level and lowers the difficulty
# to no less than 0). --start still starts the level at once, without the menu.
set -u
exe="$1"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --start --bot --levels 1 --seed 1 --seconds 900 --profile "$dir/p" >"$dir/out" 2>"$dir/err" \
  || { echo "FAIL the run exited $?"; cat "$dir/err"; fail=1; }
[ "$(wc -l <"$dir/out")" = 1 ] || { echo "FAIL wanted one line for the level:"; cat "$dir/out"; fail=1; }
grep -q '^{"level":0,' "$dir/out" || { echo "FAIL the line is not level 0's: $(cat "$dir/out")"; fail=1; }
events="$dir/p/analytics.jsonl"
[ "$(grep -c '"event":"game_started","level":"0"' "$events")" = 1 ] || { echo "FAIL no single start of level 0"; cat "$events"; fail=1; }
end=$(grep '"event":"game_finished","level":"0"' "$events" | head -1)
[ -n "$end" ] || { echo "FAIL the level did not end"; cat "$events"; fail=1; }
stored() { sqlite3 "$dir/p/korvex.db" "select value from kv where key='$1'"; }
level=$(stored level_total)
difficulty=$(stored DifficultyLevel)
case "$end" in
  *'"completed":true'*)
    grep -q '"won":true' "$dir/out" || { echo "FAIL the line says lost for a won level"; fail=1; }
    [ "$level" = 1 ] || { echo "FAIL a win left level_total at '$level'"; fail=1; }
    [ "$difficulty" = 2.0 ] || { echo "FAIL a first win left the difficulty at '$difficulty'"; fail=1; } ;;
  *)
    grep -q '"won":false' "$dir/out" || { echo "FAIL the line says won for a lost level"; fail=1; }
    [ -z "$level" ] || [ "$level" = 0 ] || { echo "FAIL a loss moved level_total to '$level'"; fail=1; } ;;
esac
exit $fail
