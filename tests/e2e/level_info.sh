#!/usr/bin/env bash
# korvex --level-info as a level designer uses it: an authored level, a generated one that
# reads the same every time, bad numbers refused, and the player's save left alone.
set -u
exe="$1"
fail=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out="$scratch/out" err="$scratch/err"
# Where a save would go if anything opened one.
export XDG_DATA_HOME="$scratch/data" HOME="$scratch/home"

run() {  # name, expected exit code, arguments...
  local name="$1" want="$2"; shift 2
  "$exe" "$@" >"$out" 2>"$err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: exit $got, wanted $want"; cat "$err"; fail=1
  fi
}
expect() {  # name, fixed text the output must hold
  grep -qF -- "$2" "$out" || { echo "FAIL $1: output lacks $2"; cat "$out"; fail=1; }
}
one_line() {  # name, file
  [ "$(wc -l < "$2")" = 1 ] || { echo "FAIL $1: not one line"; cat "$2"; fail=1; }
}

run authored 0 --level-info 0 --profile "$scratch/profile"
one_line authored "$out"
expect authored '"level":0,"authored":true,'
expect authored '"grid":[['
for field in width height playerAllowedHeight multipliersCount plusObstacleCount boxObstacleCount; do
  expect authored "\"$field\":"
done
[ -s "$err" ] && { echo "FAIL authored: wrote to stderr"; cat "$err"; fail=1; }

run generated 0 --level-info 35 --profile "$scratch/profile"
one_line generated "$out"
expect generated '"level":35,"authored":false,'
cp "$out" "$scratch/first"
run generated-again 0 --level-info 35 --profile "$scratch/profile"
cmp -s "$out" "$scratch/first" || { echo "FAIL generated: two runs differ"; diff "$scratch/first" "$out"; fail=1; }

run last-authored 0 --level-info 29
expect last-authored '"authored":true'
run first-generated 0 --level-info 30
expect first-generated '"authored":false'

for bad in -1 abc 3x ""; do
  run "bad '$bad'" 2 --level-info "$bad"
  one_line "bad '$bad'" "$err"
  grep -q "level number" "$err" || { echo "FAIL bad '$bad': no clear reason"; cat "$err"; fail=1; }
  [ -s "$out" ] && { echo "FAIL bad '$bad': printed something"; fail=1; }
done
run missing 2 --level-info
one_line missing "$err"

# One past the largest level number: refused, naming the range.
run too-large 2 --level-info 2147483648
one_line too-large "$err"
grep -qF "0 to 2147483647" "$err" || { echo "FAIL too-large: the range is not named"; cat "$err"; fail=1; }
run largest 0 --level-info 2147483647
expect largest '"level":2147483647,"authored":false,'

[ -e "$scratch/profile" ] && { echo "FAIL the profile folder was created"; fail=1; }
[ -e "$scratch/data" ] || [ -e "$scratch/home" ] && { echo "FAIL the default profile folder was created"; fail=1; }
exit $fail
