#!/usr/bin/env bash
# `korvex --start` starts the loaded level as the start button would: the publisher hears of
# the game start once; without it the level waits behind the menu and nothing starts.
set -u
exe="$1"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
starts() {  # game-started reports in a profile's analytics file
  if [ -f "$1/analytics.jsonl" ]; then grep -c '"event":"game_started"' "$1/analytics.jsonl"; else echo 0; fi
}

"$exe" --headless --start --profile "$dir/started" --seconds 5 >/dev/null 2>"$dir/err" || { echo "FAIL --start run"; cat "$dir/err"; fail=1; }
[ "$(starts "$dir/started")" = 1 ] || { echo "FAIL --start: $(starts "$dir/started") game starts, wanted 1"; fail=1; }
"$exe" --headless --profile "$dir/menu" --seconds 5 >/dev/null 2>"$dir/err" || { echo "FAIL menu run"; cat "$dir/err"; fail=1; }
[ "$(starts "$dir/menu")" = 0 ] || { echo "FAIL without --start the level started by itself"; fail=1; }
exit $fail
