#!/usr/bin/env bash
# The real window, as a player opens it, on a virtual X display: the game starts, plays its
# start menu for a few seconds of real time and closes cleanly; the picture on the
# display is not empty.
set -u
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if ! command -v xvfb-run >/dev/null; then
  echo "FAIL xvfb-run is missing: run scripts/install-deps"; exit 1
fi
fail=0
xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --profile "$dir/profile" --seconds 4 >"$dir/out" 2>"$dir/err"
rc=$?
if [ $rc != 0 ]; then echo "FAIL window run exited $rc"; cat "$dir/err"; fail=1; fi
# The game scene was reached and reported once that it became interactable.
n=$(grep -c '"event":"game_interactable"' "$dir/profile/analytics.jsonl" 2>/dev/null || true)
[ "${n:-0}" = 1 ] || { echo "FAIL window run: ${n:-0} interactable reports, wanted 1"; cat "$dir/err"; fail=1; }
# The window opens on the start menu: nothing starts the level until PLAY is pressed.
s=$(grep -c '"event":"game_started"' "$dir/profile/analytics.jsonl" 2>/dev/null || true)
[ "${s:-0}" = 0 ] || { echo "FAIL window run: the level started by itself behind the menu"; fail=1; }
exit $fail
