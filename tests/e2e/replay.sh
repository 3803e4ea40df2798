#!/usr/bin/env bash
# --record and --replay: a two-level bot run recorded on one fresh profile and replayed on
# another passes through the same state hash every 60 frames and leaves the same store. A
# recording of another build, other content or another start profile is refused with one line
# and status 2; one whose hash after frame 300 was altered plays, names frame 300 as the first
# that differs, and exits 1. Options a replay takes from its recording are refused beside it.
set -u
exe="$1"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
rec="$dir/run.rec"
dump() { sqlite3 "$1/korvex.db" "select key, kind, quote(value) from kv order by key"; }

"$exe" --headless --bot --levels 2 --seed 7 --record "$rec" --profile "$dir/p1" >"$dir/rec.out" 2>"$dir/rec.err" \
  || { echo "FAIL the recorded run exited $?"; tail -5 "$dir/rec.err"; fail=1; }
[ "$(wc -l <"$dir/rec.out")" = 2 ] || { echo "FAIL the recorded run did not play two levels:"; cat "$dir/rec.out"; fail=1; }
grep -q '^korvex-recording 1$' "$rec" && grep -q '^seed 7$' "$rec" \
  || { echo "FAIL the recording's header:"; head -8 "$rec"; fail=1; }
[ "$(sed -n 's/^events //p' "$rec")" -gt 100 ] 2>/dev/null || { echo "FAIL the recording holds few events"; fail=1; }

"$exe" --headless --replay "$rec" --profile "$dir/p2" >"$dir/play.out" 2>"$dir/play.err" \
  || { echo "FAIL the replay exited $?:"; grep -v '^korvex: [A-Z]' "$dir/play.err"; fail=1; }
hashes=$(sed -n 's/^hashes //p' "$rec")
grep -q "\"state_hashes\":$hashes}" "$dir/play.out" || { echo "FAIL the replay did not check $hashes hashes:"; cat "$dir/play.out"; fail=1; }
[ "$(dump "$dir/p1")" = "$(dump "$dir/p2")" ] && [ -n "$(dump "$dir/p2")" ] \
  || { echo "FAIL the stores differ after the replay:"; diff <(dump "$dir/p1") <(dump "$dir/p2"); fail=1; }

# refused: status 2 and one line naming what is wrong
refused() {  # name, pattern, korvex arguments...
  local name="$1" pattern="$2"
  shift 2
  rm -rf "$dir/fresh"
  "$exe" "$@" >/dev/null 2>"$dir/$name.err"
  local status=$?
  [ $status = 2 ] && [ "$(wc -l <"$dir/$name.err")" = 1 ] && grep -q -- "$pattern" "$dir/$name.err" \
    || { echo "FAIL $name: status $status, wanted 2 and one line with '$pattern':"; head -3 "$dir/$name.err"; fail=1; }
}
sed 's/^build .*/build 0.0.1-other/' "$rec" >"$dir/build.rec"
refused other-build 'was made by another build' --headless --replay "$dir/build.rec" --profile "$dir/fresh"
sed 's/^content .*/content 0123456789abcdef/' "$rec" >"$dir/content.rec"
refused other-content 'was made with other content' --headless --replay "$dir/content.rec" --profile "$dir/fresh"
refused other-profile 'started from another profile' --headless --replay "$rec" --profile "$dir/p1"
head -20 "$rec" >"$dir/cut.rec"
refused truncated 'cannot be replayed: line 21: the recording ends too early' --headless --replay "$dir/cut.rec" --profile "$dir/fresh"
refused with-bot '--replay takes the run' --headless --replay "$rec" --bot --profile "$dir/fresh"
refused unwritable 'cannot write the recording' --headless --record "$dir/no/such/folder/run.rec" --profile "$dir/fresh"
refused window '--record and --replay need --headless or --offscreen' --record "$dir/w.rec" --profile "$dir/fresh"

# a hash altered: the replay plays up to it and names its frame
awk '$1 == 300 && length($2) == 16 { $2 = "0000000000000000" } { print }' "$rec" >"$dir/hash.rec"
"$exe" --headless --replay "$dir/hash.rec" --profile "$dir/p3" >/dev/null 2>"$dir/hash.err"
status=$?
[ $status = 1 ] && grep -q 'differs from its recording at frame 300 ' "$dir/hash.err" \
  || { echo "FAIL an altered hash: status $status:"; grep -v '^korvex: [A-Z]' "$dir/hash.err"; fail=1; }
exit $fail
