#!/usr/bin/env bash
# `korvex --bot --levels N` plays N levels in a row from the start menu, pressing the real
# dialog controls: ten levels on seed 1 exit 0 with ten JSON lines, and the store agrees with
# them afterwards (level_total is the number of won levels, currency_main the sum of what the
# payouts added, the difficulty the last line's). Two runs of one seed print the same lines.
# --levels without --bot, or a bad count, is refused like any bad value.
set -u
exe="$1"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --bot --levels 10 --seed 1 --profile "$dir/a" >"$dir/a.out" 2>"$dir/a.err" \
  || { echo "FAIL the run exited $?"; tail -5 "$dir/a.err"; fail=1; }
[ "$(wc -l <"$dir/a.out")" = 10 ] || { echo "FAIL wanted ten lines:"; cat "$dir/a.out"; fail=1; }
line='^\{"level":[0-9]+,"won":(true|false),"turns":[0-9]+,"coins_earned":[0-9]+,"coins_paid":[0-9]+,"coins_spent":[0-9]+,"difficulty_after":[0-9.]+,"game_seconds":[0-9.]+,"revives":[0-9]+\}$'
bad=$(grep -Evc "$line" "$dir/a.out")
[ "$bad" = 0 ] || { echo "FAIL $bad lines are not level reports:"; grep -Ev "$line" "$dir/a.out"; fail=1; }

field() { sed -n "s/.*\"$1\":\([0-9.a-z]*\).*/\1/p" "$2"; }
stored() { sqlite3 "$dir/a/korvex.db" "select value from kv where key='$1'"; }
wins=$(grep -c '"won":true' "$dir/a.out")
paid=$(field coins_paid "$dir/a.out" | awk '{ s += $1 } END { print s + 0 }')
spent=$(field coins_spent "$dir/a.out" | awk '{ s += $1 } END { print s + 0 }')
# Between levels the bot buys upgrades on the start menu.
[ "$spent" -gt 0 ] || { echo "FAIL the bot bought no upgrade in ten levels"; fail=1; }
[ "$(stored level_total)" = "$wins" ] || { echo "FAIL level_total '$(stored level_total)' but $wins wins"; fail=1; }
[ "$(stored currency_main)" = "$((paid - spent))" ] \
  || { echo "FAIL currency_main '$(stored currency_main)' but $paid paid and $spent spent"; fail=1; }
last=$(tail -1 "$dir/a.out")
[ "$(stored DifficultyLevel)" = "$(echo "$last" | sed -n 's/.*"difficulty_after":\([0-9.]*\).*/\1/p')" ] \
  || { echo "FAIL DifficultyLevel '$(stored DifficultyLevel)' but the last line says: $last"; fail=1; }
# Each line's level follows from the one before: the next after a win, the same after a loss.
awk -F'[:,]' 'NR > 1 && $2 != want { print "FAIL line " NR " is level " $2 ", wanted " want; bad = 1 }
  { want = ($4 == "true") ? $2 + 1 : $2 } END { exit bad }' "$dir/a.out" || fail=1
# The cards of levels 2, 5 and 7 were shown and continued.
[ "$(sqlite3 "$dir/a/korvex.db" "select count(*) from kv where key like 'FeatureAlreadyShown%' and value=1")" = 3 ] \
  || { echo "FAIL not the three feature cards of the first ten levels"; fail=1; }

"$exe" --headless --bot --levels 3 --seed 5 --profile "$dir/b" >"$dir/b.out" 2>/dev/null
"$exe" --headless --bot --levels 3 --seed 5 --profile "$dir/c" >"$dir/c.out" 2>/dev/null
[ -s "$dir/b.out" ] && cmp -s "$dir/b.out" "$dir/c.out" || { echo "FAIL seed 5 played two runs:"; cat "$dir/b.out" "$dir/c.out"; fail=1; }

"$exe" --headless --levels 3 >/dev/null 2>"$dir/d.err"
[ $? = 2 ] && grep -q -- '--levels needs --bot' "$dir/d.err" || { echo "FAIL --levels without --bot: $(cat "$dir/d.err")"; fail=1; }
"$exe" --headless --bot --levels 0 >/dev/null 2>"$dir/e.err"
[ $? = 2 ] && grep -q 'is not a number of levels' "$dir/e.err" || { echo "FAIL --levels 0: $(cat "$dir/e.err")"; fail=1; }
exit $fail
