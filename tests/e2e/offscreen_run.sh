#!/usr/bin/env bash
# Long offscreen runs, as CI and developers make them: the memory a run holds does not grow
# with the frames it draws (no window ever shows them, so nothing else makes the GL catch
# up), and all a run writes to standard error is the game's own lines.
set -u
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
if [ ! -x /usr/bin/time ]; then
  echo "FAIL GNU time is missing: run scripts/install-deps"; exit 1
fi

# The sanitizers' shadow memory and quarantine make any absolute figure meaningless there;
# the quarantine is kept small so that what it holds levels off long before the 5 s mark.
sanitized=0
if grep -q -a -m1 __asan_init "$exe"; then
  sanitized=1
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
fi

play() {  # seconds: plays a started level that long, keeping its largest resident set in kB
  local s="$1"
  if ! /usr/bin/time -o "$dir/rss-$s" -f %M "$exe" --offscreen --start --profile "$dir/profile-$s" --seconds "$s" \
    >/dev/null 2>"$dir/err-$s"; then
    echo "FAIL the $s s offscreen run exited with an error"; cat "$dir/err-$s"; fail=1
  fi
}

play 5
play 10
[ $fail = 0 ] || exit 1
half=$(tail -n 1 "$dir/rss-5")
full=$(tail -n 1 "$dir/rss-10")
echo "peak resident memory: $((half / 1024)) MB after 5 s, $((full / 1024)) MB after 10 s"
# Flat: the second five seconds add at most a tenth (or 10 MB, whichever is more).
allowed=$((half / 10 > 10240 ? half / 10 : 10240))
[ "$full" -le $((half + allowed)) ] || {
  echo "FAIL memory grows with the frames drawn: $((half / 1024)) MB after 5 s, $((full / 1024)) MB after 10 s"; fail=1
}
if [ $sanitized = 0 ]; then
  [ "$full" -lt $((200 * 1024)) ] || { echo "FAIL a 10 s offscreen run holds $((full / 1024)) MB, over 200 MB"; fail=1; }
fi

# Everything on standard error is the game's: without a sound card one warning of ours, and
# nothing of the sound library's own.
for s in 5 10; do
  strays=$(grep -v '^korvex: ' "$dir/err-$s")
  [ -z "$strays" ] || { echo "FAIL the $s s run wrote lines that are not the game's:"; echo "$strays"; fail=1; }
done
exit $fail
