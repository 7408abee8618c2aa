# What the tmux scripts (tests/endtoend.sh, suspend.sh, mouse.sh and
# hostile.sh) share: a tmux server of their own, the screen read back, and
# keys and window sizes given to the editor one at a time, each once it has
# taken the one before and waits again. Sourced once bin (the editor) is set:
#   . "$(dirname "$0")/support/tmux.sh"
# It sets LC_ALL, version, tmp (removed on exit with the server), pane (the
# session the screen is read from) and pidfile, which the script points at
# the file its editor writes its process id to (sh -c 'echo $$ > FILE; exec
# EDITOR ...' does), for press and resize. Its functions' own variables
# (tries, settlenow, press..., resize...) are named so as to leave the
# scripts' variables alone: sh has no local ones.
# (bin and demo come from the script, version goes to it.)
# shellcheck shell=sh disable=SC2034,SC2154
export LC_ALL=C.UTF-8
version=$("$bin" --version | cut -d" " -f2)
tmp=$(mktemp -d)
sock="zandrel-$(basename "$0" .sh)-$$"
t() { tmux -L "$sock" "$@"; }
cleanup() {
  t kill-server 2>/dev/null
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"
  rm -rf "$tmp"
}
trap cleanup EXIT
pane=none
pidfile=none
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  t capture-pane -p -t "$pane" 2>/dev/null
  exit 1
}

# waitfor TEXT: waits until the screen shows the text (about 5 seconds at
# most).
waitfor() {
  tries=0
  while [ $tries -lt 50 ]; do
    t capture-pane -p -t "$pane" 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "never showed: $1"
}

# waitrow N PATTERN [-e]: waits until row N of the screen matches the grep
# pattern, with -e read with its colours as escape sequences; false when it
# does not within about 5 seconds.
waitrow() {
  tries=0
  while [ $tries -lt 50 ]; do
    t capture-pane -p ${3:+"$3"} -t "$pane" 2>/dev/null | sed -n "$1p" | grep -q -- "$2" && return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}

# waitfile FILE: waits until FILE is there with something in it (about 5
# seconds at most); false when it never is.
waitfile() {
  tries=0
  while [ ! -s "$1" ] && [ $tries -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  [ -s "$1" ]
}

# The editor's read and write calls so far, and whether it waits for input
# now (in ppoll, the only place it sleeps between keys).
reads() { sed -n 's/^syscr: //p' "/proc/$1/io" 2>/dev/null; }
writes() { sed -n 's/^syscw: //p' "/proc/$1/io" 2>/dev/null; }
waiting() { grep -q poll "/proc/$1/wchan" 2>/dev/null; }

# settle PID WHAT [COUNT BEFORE]: waits until the editor, process PID, waits
# for input, and with COUNT (reads or writes) only once that count has moved
# on from BEFORE: it has read a key sent after BEFORE was taken, or drawn
# what a signal asked for, and is back for the next. A process that has
# ended has nothing more to wait for. After about 10 seconds it fails with
# WHAT.
settle() {
  tries=0
  while kill -0 "$1" 2>/dev/null; do
    if [ $# -lt 4 ] || { settlenow=$("$3" "$1") && [ -n "$settlenow" ] && [ "$settlenow" != "$4" ]; }; then
      waiting "$1" && return 0
    fi
    tries=$((tries + 1))
    [ $tries -lt 500 ] || fail "$2 (reads $(reads "$1"), writes $(writes "$1"), in $(cat "/proc/$1/wchan" 2>/dev/null))"
    sleep 0.02
  done
}

# press KEY...: keys, as tmux names them (Enter, Escape, Space, BSpace, F1 and
# the arrows) or as text typed as it stands. Each goes once the editor has
# read the one before and waits again, so that no two keys arrive as one
# sequence; after Esc, once the wait for the rest of a sequence is over too
# (a lone Esc is told from the start of a sequence by the time until the
# next byte).
press() {
  presspid=$(cat "$pidfile")
  for presskey in "$@"; do
    pressbefore=$(reads "$presspid")
    case $presskey in
      Enter | Escape | Space | BSpace | Up | Down | Left | Right | F1) t send-keys -t "$pane" "$presskey" ;;
      *) t send-keys -t "$pane" -l "$presskey" ;;
    esac
    settle "$presspid" "the editor did not take the key $presskey" reads "$pressbefore"
    if [ "$presskey" = Escape ]; then
      # The wait for the rest of a sequence (25 ms) is a ppoll too: past it,
      # the next ppoll is the one for the next key.
      sleep 0.1
      settle "$presspid" "the editor did not come back after Esc"
    fi
  done
}

# resize COLUMNS ROWS: the window at a new size, once the editor has drawn
# its screen for it and waits again. The new size comes as a signal, not as
# something to read, so what tells is a write since.
resize() {
  resizepid=$(cat "$pidfile")
  resizebefore=$(writes "$resizepid")
  t resize-window -t "$pane" -x "$1" -y "$2"
  settle "$resizepid" "the editor did not draw its screen at $1 x $2" writes "$resizebefore"
}

# ready: the editor has drawn its first screen and waits for a key.
ready() { settle "$(cat "$pidfile")" "the editor never came to wait for a key"; }

# shellpane NAME: a session NAME at 80 x 25 (the pane the screen is read
# from) running an interactive shell in a fresh copy of the demo mission,
# which is the current directory, with prompt ($prompt) as its prompt. A
# pane's own command has no shell to stop to (its process group is orphaned
# and a stop is dropped); the editor run as the shell's job has.
prompt='shell-ready$'
shellpane() {
  pane=$1
  pidfile=$tmp/pid
  "$demo/make-demo.sh" "$tmp" || exit 1
  cd "$tmp" || exit 1
  t -f /dev/null new-session -d -s "$pane" -x 80 -y 25 \
    "env -i PATH=\"$PATH\" HOME=\"$tmp\" TERM=screen LC_ALL=C.UTF-8 PS1='$prompt ' ENV=/dev/null sh -i" ||
    fail "tmux did not start"
  waitfor "$prompt"
}

# startjob [ENV] [OPTION]: the editor on the demo as the shell's job, with
# ENV set and OPTION given; pid is its process id once it waits for a key.
startjob() {
  rm -f "$pidfile"
  t send-keys -t "$pane" -l "$1 sh -c 'echo \$\$ > $pidfile; exec \"\$0\" \"\$@\"' $bin $2 demo"
  t send-keys -t "$pane" Enter
  waitfile "$pidfile" || fail "the editor did not start"
  pid=$(cat "$pidfile")
  waitfor "$version"
  ready
}

# ended HOW: the editor is gone and the shell is back.
ended() {
  tries=0
  while kill -0 "$pid" 2>/dev/null && [ $tries -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  kill -0 "$pid" 2>/dev/null && fail "$1: the editor did not end"
  waitfor "$prompt"
  t send-keys -t "$pane" -l "clear"
  t send-keys -t "$pane" Enter
}
