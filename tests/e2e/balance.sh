#!/usr/bin/env bash
# `korvex --bot --levels N --report DIR --seeds K` plays N levels on each of K seeds, each on a
# fresh save of its own (DIR/seed-S), and writes DIR/balance.csv (the header and one row per
# level played, seed by seed, the levels agreeing with the JSON lines) and DIR/balance.svg
# (the plot). Every level had enemy cubes, and a level starts at the difficulty the one
# before it left. The second seed's rows are what a run of that seed alone writes. A folder
# that holds a save already, --seeds without --report and --report with --profile are
# refused.
set -u
exe="$1"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$exe" --headless --bot --levels 3 --seed 4 --seeds 2 --report "$dir/r" >"$dir/r.out" 2>"$dir/r.err" \
  || { echo "FAIL the run exited $?"; tail -5 "$dir/r.err"; fail=1; }
csv="$dir/r/balance.csv"
[ -s "$csv" ] && [ -s "$dir/r/balance.svg" ] || { echo "FAIL no balance.csv or balance.svg"; ls -R "$dir/r"; exit 1; }
[ "$(head -1 "$csv")" = "level,seed,won,turns,enemy_cubes,coins_earned,coins_paid,difficulty_before,difficulty_after,game_seconds" ] \
  || { echo "FAIL header: $(head -1 "$csv")"; fail=1; }
[ "$(wc -l <"$csv")" = 7 ] || { echo "FAIL wanted six rows:"; cat "$csv"; fail=1; }
[ "$(cut -d, -f2 "$csv" | tail -n +2 | tr '\n' ' ')" = "4 4 4 5 5 5 " ] || { echo "FAIL seeds:"; cat "$csv"; fail=1; }
[ "$(cut -d, -f1 "$csv" | tail -n +2 | tr '\n' ' ')" = "$(sed 's/.*"level":\([0-9]*\).*/\1/' "$dir/r.out" | tr '\n' ' ')" ] \
  || { echo "FAIL the rows' levels are not the JSON lines':"; cat "$csv" "$dir/r.out"; fail=1; }
awk -F, 'NR > 1 && $5 <= 0 { print "FAIL row " NR " has no enemy cubes"; bad = 1 }
  NR > 2 && $2 == seed && $8 != after { print "FAIL row " NR " starts at difficulty " $8 ", the last left " after; bad = 1 }
  NR > 1 { seed = $2; after = $9 } END { exit bad }' "$csv" || fail=1
[ -s "$dir/r/seed-4/korvex.db" ] && [ -s "$dir/r/seed-5/korvex.db" ] || { echo "FAIL no save per seed"; fail=1; }
for panel in win-rate difficulty turns coins; do
  grep -q "<g id=\"$panel\">" "$dir/r/balance.svg" || { echo "FAIL no $panel panel"; fail=1; }
done
tail -1 "$dir/r/balance.svg" | grep -q '^</svg>$' || { echo "FAIL the svg does not end"; fail=1; }

"$exe" --headless --bot --levels 3 --seed 5 --report "$dir/s" >/dev/null 2>&1
[ "$(tail -n +2 "$dir/s/balance.csv")" = "$(grep '^[0-9]*,5,' "$csv")" ] \
  || { echo "FAIL seed 5 alone played otherwise:"; cat "$dir/s/balance.csv"; fail=1; }

"$exe" --headless --bot --levels 3 --seed 5 --report "$dir/s" >/dev/null 2>"$dir/again.err"
[ $? = 2 ] && grep -q 'holds a save already' "$dir/again.err" || { echo "FAIL a used folder: $(cat "$dir/again.err")"; fail=1; }
"$exe" --headless --bot --levels 3 --seeds 2 >/dev/null 2>"$dir/e.err"
[ $? = 2 ] && grep -q -- '--seeds needs --report' "$dir/e.err" || { echo "FAIL --seeds alone: $(cat "$dir/e.err")"; fail=1; }
"$exe" --headless --bot --levels 3 --report "$dir/t" --profile "$dir/p" >/dev/null 2>"$dir/p.err"
[ $? = 2 ] && grep -q -- 'leave out --profile' "$dir/p.err" || { echo "FAIL --report with --profile: $(cat "$dir/p.err")"; fail=1; }
"$exe" --headless --bot --levels 3 --seeds 0 --report "$dir/t" >/dev/null 2>"$dir/z.err"
[ $? = 2 ] && grep -q 'is not a number of seeds' "$dir/z.err" || { echo "FAIL --seeds 0: $(cat "$dir/z.err")"; fail=1; }
"$exe" --headless --bot --levels 3 --seeds 1001 --report "$dir/t" >/dev/null 2>"$dir/big.err"
[ $? = 2 ] && grep -q 'is not a number of seeds' "$dir/big.err" || { echo "FAIL --seeds 1001: $(cat "$dir/big.err")"; fail=1; }
# The last seed must be a seed: 4294967294 and two more is one too many.
"$exe" --headless --bot --levels 3 --seed 4294967294 --seeds 3 --report "$dir/t" >/dev/null 2>"$dir/o.err"
[ $? = 2 ] && grep -q 'past 4294967295' "$dir/o.err" || { echo "FAIL seeds past the last: $(cat "$dir/o.err")"; fail=1; }
"$exe" --headless --bot --levels 1 --seed 4294967294 --seeds 2 --report "$dir/top" >/dev/null 2>&1
[ "$(cut -d, -f2 "$dir/top/balance.csv" | tail -n +2 | tr '\n' ' ')" = "4294967294 4294967295 " ] \
  || { echo "FAIL the last two seeds:"; cat "$dir/top/balance.csv"; fail=1; }
exit $fail
