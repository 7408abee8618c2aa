#!/bin/sh
# One replay: the frames of the benchmark's session for a terminal type,
# then the comparison of them with the screen by SCRIPT (tests/replay.py in
# an emulator, tests/replaytmux.py in tmux), ARG... given to it after the
# frame file and the rows.
#   replay.sh REPLAYFRAMES PYTHON3 SCRIPT TYPE utf8|ascii ROWS [ARG...]
set -eu
frames=$(mktemp)
trap 'rm -f "$frames"' EXIT
tool=$1 python=$2 script=$3 type=$4 glyphs=$5 rows=$6
shift 6
"$tool" "$type" "$glyphs" "$rows" "$frames"
"$python" "$script" "$frames" "$rows" "$@"
