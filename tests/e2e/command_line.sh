#!/usr/bin/env bash
# The korvex command line as a user meets it: help, version, bad options, a headless run.
set -u
exe="$1"
fail=0
check() {  # name, expected exit code, command...
  local name="$1" want="$2"; shift 2
  "$@" >/tmp/korvex-e2e.out 2>/tmp/korvex-e2e.err
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: exit $got, wanted $want"; cat /tmp/korvex-e2e.err; fail=1
  fi
}
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

check help 0 "$exe" --help
grep -q -- "--headless" /tmp/korvex-e2e.out || { echo "FAIL help text lacks --headless"; fail=1; }
check version 0 "$exe" --version
grep -qE '^korvex [0-9]+\.[0-9]+\.[0-9]+$' /tmp/korvex-e2e.out || { echo "FAIL version line"; fail=1; }
check unknown 2 "$exe" --frobnicate
[ "$(wc -l < /tmp/korvex-e2e.err)" = 1 ] || { echo "FAIL unknown option: not one line"; fail=1; }
grep -q frobnicate /tmp/korvex-e2e.err || { echo "FAIL unknown option not named"; fail=1; }
check bad-seconds 2 "$exe" --headless --seconds soon
check negative-seconds 2 "$exe" --headless --seconds -1
check missing-value 2 "$exe" --headless --profile
check headless-run 0 "$exe" --headless --profile "$profile" --seconds 2
check control-characters 2 "$exe" $'--frob\nnicate\e[2J'
[ "$(wc -l < /tmp/korvex-e2e.err)" = 1 ] || { echo "FAIL an option with a newline: not one line"; fail=1; }
grep -qF 'unknown option "--frob\nnicate\x1b[2J"' /tmp/korvex-e2e.err || { echo "FAIL control characters not shown escaped"; fail=1; }
check write-log-missing 2 "$exe" --headless --write-log
check write-log-unwritable 2 "$exe" --headless --profile "$profile" --write-log "$profile/no/such/folder/w.log"
# The write log ends on the value the store holds: the bot's first level, won or lost.
check write-log-run 0 "$exe" --headless --bot --profile "$profile/logged" --seconds 900 --write-log "$profile/w.log"
logged=$(grep '^level_total ' "$profile/w.log" | tail -1 | cut -d' ' -f2)
stored=$(sqlite3 "$profile/logged/korvex.db" "select value from kv where key='level_total'")
[ "$logged" = "$stored" ] || { echo "FAIL write log says level_total '$logged', the store '$stored'"; fail=1; }
exit $fail
