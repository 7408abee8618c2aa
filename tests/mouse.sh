#!/bin/sh
# The mouse in a real terminal: tmux at 80 x 25 running an interactive shell,
# which runs the editor as a job. tmux tells whether the pane asked for mouse
# reports (presses and releases, in SGR form); clicks go to the editor as the
# bytes a terminal sends for them. The editor asks while it runs and was
# continued, and never after the end, Ctrl+Z, SIGTERM, a crash, nor with
# --no-mouse or ZANDREL_MOUSE=0; a click reaches what the keys reach, and a
# yes/no question takes none.
set -u
bin=$1
demo=$2
# shellcheck source=SCRIPTDIR/support/tmux.sh
. "$(dirname "$0")/support/tmux.sh"
shellpane mouse

# modes WANT HOW: the pane's mouse modes (reports, SGR form) are both WANT.
modes() {
  tries=0
  while [ $tries -lt 50 ]; do
    got=$(t display-message -p -t mouse '#{mouse_standard_flag}#{mouse_sgr_flag}')
    [ "$got" = "$1$1" ] && return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "$2: the mouse modes are $got, not $1$1"
}

# click COL ROW [TIMES]: the left button pressed and released there, TIMES
# times in one go (2: a double click), once the editor has taken them.
click() {
  clickpid=$(cat "$pidfile")
  clickbefore=$(reads "$clickpid")
  clickbytes=""
  clicktimes=${3:-1}
  while [ "$clicktimes" -gt 0 ]; do
    clickbytes="$clickbytes$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$1" "$2" "$1" "$2")"
    clicktimes=$((clicktimes - 1))
  done
  t send-keys -t mouse -l "$clickbytes"
  settle "$clickpid" "the editor did not take the click at $1, $2" reads "$clickbefore"
}

startjob "" ""
modes 1 "at the title screen"
press Space
waitfor "Edit Ships"
# A listed group opens its editor; a double click on an item changes it.
click 10 5
waitrow 2 '^   Ship Group 2' || fail "a click on ship group 2 did not open it"
click 5 4 2
waitfor "Designation: "
press Leader Enter Escape
waitrow 5 'Leader' || fail "the double click did not change the designation"
# Two clicks sent apart, as a hand makes them, well within the double click's time.
click 10 5
waitrow 2 '^   Ship Group 2' || fail "a click on ship group 2 did not open it again"
click 5 4
click 5 4
waitfor "Designation: "
press Wingman Enter Escape
waitrow 5 'Wingman' || fail "two clicks apart within the time did not change the designation"
# A click on an item highlights it, a second carries it out.
click 25 21
waitrow 21 '44mCopy Ship' -e || fail "a click did not highlight Copy Ship"
click 25 21
waitfor "Copy ship group #:"
press Enter

# Ctrl+Z gives the mouse back, fg takes it again.
t send-keys -t mouse C-z
waitfor "$prompt"
modes 0 "after Ctrl+Z"
t send-keys -t mouse -l "fg"
t send-keys -t mouse Enter
waitfor "Edit Ships"
ready
modes 1 "after fg"

# The save question takes no click; n answers, and the end gives it back.
press Escape
waitfor "Save changes?"
click 17 25 2
click 25 21
kill -0 "$pid" 2>/dev/null || fail "a click answered the save question"
t send-keys -t mouse -l n
ended "Esc, n"
modes 0 "after the end"

# Neither --no-mouse nor ZANDREL_MOUSE=0 asks for the mouse.
startjob "" "--no-mouse"
modes 0 "with --no-mouse"
kill -TERM "$pid"
ended "--no-mouse"
startjob "ZANDREL_MOUSE=0" ""
modes 0 "with ZANDREL_MOUSE=0"
kill -TERM "$pid"
ended "ZANDREL_MOUSE=0"

# A signal and a crash give it back.
for sig in TERM SEGV; do
  startjob "" ""
  modes 1 "before SIG$sig"
  kill -"$sig" "$pid"
  ended "SIG$sig"
  modes 0 "after SIG$sig"
done
echo "ok"
