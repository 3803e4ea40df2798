#!/usr/bin/env bash
# Offscreen screenshots as a developer takes them: a PNG of the asked size (or of the
# resolution the game itself asked for), a clear failure for a path that cannot be written.
set -u
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

"$exe" --offscreen --profile "$dir/profile" --screenshot "$dir/shot.png" --seconds 1 --size 300x500 \
  >"$dir/out" 2>"$dir/err"
rc=$?
if [ $rc != 0 ]; then echo "FAIL screenshot run exited $rc"; cat "$dir/err"; fail=1; fi
# PNG signature, then the IHDR chunk's width and height as big-endian 32-bit numbers.
sig=$(od -An -tx1 -N8 "$dir/shot.png" 2>/dev/null | tr -d ' \n')
[ "$sig" = "89504e470d0a1a0a" ] || { echo "FAIL not a PNG ($sig)"; fail=1; }
read -r w h < <(od -An -tu1 -j16 -N8 "$dir/shot.png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
[ "$w" = 300 ] && [ "$h" = 500 ] || { echo "FAIL size ${w}x${h}, wanted 300x500"; fail=1; }

# A wide target: the first scene asks for 70 % of its width and the picture is drawn at that.
"$exe" --offscreen --profile "$dir/wide" --screenshot "$dir/wide.png" --seconds 1 --size 1080x2340 \
  >"$dir/out" 2>"$dir/err"
rc=$?
if [ $rc != 0 ]; then echo "FAIL wide screenshot run exited $rc"; cat "$dir/err"; fail=1; fi
read -r w h < <(od -An -tu1 -j16 -N8 "$dir/wide.png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
[ "$w" = 800 ] && [ "$h" = 1733 ] || { echo "FAIL wide size ${w}x${h}, wanted the asked 800x1733"; fail=1; }
grep -q -F -x "korvex: Resolution change successfull" "$dir/err" || { echo "FAIL the asked resolution never showed"; cat "$dir/err"; fail=1; }

"$exe" --offscreen --profile "$dir/profile" --screenshot /proc/no-such-dir/shot.png --seconds 0 \
  >"$dir/out" 2>"$dir/err"
rc=$?
[ $rc = 2 ] || { echo "FAIL unwritable path exited $rc, wanted 2"; fail=1; }
[ "$(wc -l < "$dir/err")" = 1 ] || { echo "FAIL unwritable path: not one line"; cat "$dir/err"; fail=1; }
exit $fail
