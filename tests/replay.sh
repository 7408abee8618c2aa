#!/bin/sh
# One replay: the frames of the benchmark's session for a terminal type,
# then the emulator's comparison of them with the screen.
#   replay.sh REPLAYFRAMES PYTHON3 REPLAY.PY TYPE utf8|ascii ROWS
set -eu
frames=$(mktemp)
trap 'rm -f "$frames"' EXIT
"$1" "$4" "$5" "$6" "$frames"
"$2" "$3" "$frames" "$6"
