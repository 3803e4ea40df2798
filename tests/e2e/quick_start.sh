#!/usr/bin/env bash
# `korvex --start` starts the loaded level as the start button would: the publisher hears of
# the game start once; without it, on a profile past the first-level tutorial, the level waits
# behind the menu and nothing starts; a fresh profile's tutorial starts its first level itself.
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
# A profile whose tutorial is done, as the store keeps it (key, kind 0 = integer, value).
mkdir -p "$dir/menu"
sqlite3 "$dir/menu/korvex.db" "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
  INSERT INTO kv VALUES ('TutorialEnabled', 0, 0);"
"$exe" --headless --profile "$dir/menu" --seconds 5 >/dev/null 2>"$dir/err" || { echo "FAIL menu run"; cat "$dir/err"; fail=1; }
[ "$(starts "$dir/menu")" = 0 ] || { echo "FAIL without --start the level started by itself"; fail=1; }
"$exe" --headless --profile "$dir/fresh" --seconds 5 >/dev/null 2>"$dir/err" || { echo "FAIL fresh run"; cat "$dir/err"; fail=1; }
[ "$(starts "$dir/fresh")" = 1 ] || { echo "FAIL the tutorial of a fresh profile did not start its level"; fail=1; }
exit $fail
