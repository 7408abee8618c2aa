#!/bin/sh
# The suspend key and SIGTSTP in a real terminal: tmux at 80 x 25 running an
# interactive shell (a pane's own command has no shell to stop to: its
# process group is orphaned and the stop is dropped), which runs the editor
# as a job. Ctrl+Z and a SIGTSTP from outside each give the terminal back to
# the shell, sane, with the shell's screen; fg takes it again, draws the
# editor's screen whole and the editor still takes keys.
set -u
bin=$1
demo=$2
# shellcheck source=SCRIPTDIR/support/tmux.sh
. "$(dirname "$0")/support/tmux.sh"
shellpane suspend

# stopped: the editor, process PID, is stopped (state T).
stopped() {
  tries=0
  while [ $tries -lt 50 ]; do
    [ "$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" = T ] && return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}

# backatshell HOW: the editor stopped, the shell's prompt on a screen that is
# no longer the editor's, and the terminal sane: read by lines, echoed.
backatshell() {
  stopped "$pid" || fail "$1: the editor did not stop"
  waitfor "$prompt"
  t capture-pane -p -t suspend | grep -q "Edit Ships" && fail "$1: the editor's screen is still shown"
  t send-keys -t suspend -l "stty -a | tr ' ;' '\\n\\n' | grep -cx -e icanon -e echo -e icrnl -e isig -e opost | sed 's/^/sane=/'"
  t send-keys -t suspend Enter
  waitfor "sane=5"
  t send-keys -t suspend -l "clear"
  t send-keys -t suspend Enter
}

# backineditor HOW: fg, and the editor's main menu is drawn whole again with
# the highlight where it was, and takes a key.
backineditor() {
  t send-keys -t suspend -l "fg"
  t send-keys -t suspend Enter
  waitfor "Edit Ships"
  ready
  waitrow 1 '^ *Zandrel$' || fail "$1: no title on row 1 after fg"
  waitrow 3 '^  Group  Name      #    Type' || fail "$1: no list heading on row 3 after fg"
  waitrow 21 '^         Edit Ships     Copy Ship      Add Ship       Delete Ship' || fail "$1: grid row 21 after fg"
  waitrow 23 '^         Edit General   Save Mission   Load Mission   Exit Zandrel' || fail "$1: grid row 23 after fg"
  waitrow "$2" "44m$3" -e || fail "$1: the highlight is not on $3 after fg"
  t capture-pane -p -t suspend | grep -qF "$prompt" && fail "$1: the shell's screen shows through"
}

startjob "" ""
press Space
waitfor "Edit Ships"
waitrow 21 '44mEdit Ships' -e || fail "Edit Ships is not highlighted"

# Ctrl+Z, the byte the raw keyboard reads.
t send-keys -t suspend C-z
backatshell "Ctrl+Z"
backineditor "Ctrl+Z" 21 "Edit Ships"
press Down
waitrow 22 '44mEdit Objects' -e || fail "Ctrl+Z: Down did not move the highlight after fg"

# SIGTSTP from outside.
kill -TSTP "$pid"
backatshell "SIGTSTP"
backineditor "SIGTSTP" 22 "Edit Objects"
press Down
waitrow 23 '44mEdit General' -e || fail "SIGTSTP: Down did not move the highlight after fg"

# Esc leaves back to the shell: nothing changed, so nothing is asked.
press Escape
ended "Esc"
echo "ok"
