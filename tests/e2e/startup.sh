#!/usr/bin/env bash
# The start of the real game, headless: the first scene (resolution step), the loading scene
# (which waits at least a second for the publisher's SDK) and the game scene, whose first
# level load reports once per run that the game became interactable. The scenes show in the
# game's own log lines (the log is switched off once the loading scene has applied the
# application settings) and in the analytics file of the profile.
set -u
exe="$1"
fail=0
profile=$(mktemp -d)
out=$(mktemp)
err=$(mktemp)
trap 'rm -rf "$profile" "$out" "$err"' EXIT
analytics="$profile/analytics.jsonl"

run() {  # name, korvex arguments...
  local name="$1"; shift
  if ! "$exe" --headless --profile "$profile" "$@" >"$out" 2>"$err"; then
    echo "FAIL $name: korvex exited with an error"; cat "$err"; fail=1
  fi
}
interactable_reports() {  # 0 also when nothing was reported and so no file was written
  if [ -f "$analytics" ]; then grep -c '"event":"game_interactable"' "$analytics"; else echo 0; fi
}
# The lines, in this order, somewhere in the log of the last run.
log_in_order() {
  local line next=1
  for line in "$@"; do
    local at
    at=$(tail -n +"$next" "$err" | grep -n -F -x -m1 "korvex: $line" | cut -d: -f1)
    if [ -z "$at" ]; then echo "FAIL log lacks, in order: $line"; cat "$err"; fail=1; return; fi
    next=$((next + at))
  done
}

# Shorter than the loading scene's minimum wait: the game scene is never reached.
run too-short --seconds 1
log_in_order "Initial screen resolution: 540/960" "No need to change resolution." \
  "Resolution change ended. Loading InitialScene" "LOADING STARTED..."
[ "$(interactable_reports)" = 0 ] || { echo "FAIL game interactable before the game scene opened"; fail=1; }

run first-start --seconds 5
log_in_order "Initial screen resolution: 540/960" "No need to change resolution." \
  "Resolution change ended. Loading InitialScene" "LOADING STARTED..."
grep -q "LOADING MAIN SCENE" "$err" && { echo "FAIL the log was not switched off outside developer mode"; fail=1; }
[ "$(interactable_reports)" = 1 ] || { echo "FAIL after one start: $(interactable_reports) interactable reports"; cat "$analytics"; fail=1; }

# Every start reports once more, never twice.
run second-start --seconds 5
[ "$(interactable_reports)" = 2 ] || { echo "FAIL after two starts: $(interactable_reports) interactable reports"; cat "$analytics"; fail=1; }

# A wide target is lowered to 70 % of its width, never below 800; headless takes it at once.
run wide-screen --seconds 3 --size 1080x2340
log_in_order "Initial screen resolution: 1080/2340" "Setting resolution to: 800/1733" \
  "Resolution change successfull" "Resolution change ended. Loading InitialScene" "LOADING STARTED..."

exit $fail
