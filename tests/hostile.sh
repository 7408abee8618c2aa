#!/bin/sh
# The real binary in a real terminal (tmux at 80 x 25), against hostile
# input and a hostile world:
#  - missions whose designations, cargo, completion message, briefing texts
#    and file names are escape sequences and control bytes: on every screen
#    tmux shows exactly the screen the program means to show (the same keys
#    run in-process by expectscreen), and the terminal's state (title, window
#    name, alternate screen, modes, scrolling region) stays that of a plain
#    mission; afterwards the shell's screen, colours and tty settings are as
#    they were. In a UTF-8 locale and in the C locale.
#  - SIGTERM, SIGHUP and the other signals that would end it (SIGUSR1,
#    SIGALRM, SIGPIPE, SIGQUIT, SIGPWR, a real-time signal, SIGINT and
#    SIGABRT, each sent by another process) during an edit and at the map's
#    notice of too small a window, and a terminal that goes away:
#    the terminal is given back within a second, the status tells the
#    signal, and the emergency copies NAME.xwi.save and NAME.brf.save are
#    there when, and only when, there were changes.
#  - a window made smaller than 80 x 25 and enlarged again, on several
#    screens: the screen comes back whole, colours included.
#  - a mission at full capacity (20 ship groups, 100 object groups, a
#    5000-byte text block) through every screen, and saved.
# Prints a line of figures and "ok" at the end.
#   tests/hostile.sh ZANDREL MAKEMISSION EXPECTSCREEN DEMODIR
set -u
bin=$1
make=$2
expect=$3
demo=$4
samescreen="$(dirname "$0")/samescreen.py"
# shellcheck source=SCRIPTDIR/support/tmux.sh
. "$(dirname "$0")/support/tmux.sh"

screens=0 signals=0 resizes=0 sessions=0

# The editor in a directory, between two marker lines, with the tty settings
# noted before and after. It starts once the file go is there, so the pane's
# title and name can be set first. With "detached" it runs in a session of
# its own: closing the terminal then sends it no hangup, and all it sees is
# a terminal that is gone. With "limited" no file may grow beyond 512 bytes;
# with "recover" it opens the mission's emergency copies.
cat > "$tmp/run.sh" <<EOF
#!/bin/sh
cd "\$1" || exit 1
while [ ! -e go ]; do sleep 0.05; done
printf 'before the editor\n'
stty -g > stty.before
[ "\${4:-}" = limited ] && ulimit -f 1
if [ "\${4:-}" = detached ]; then
  LC_ALL=\$2 setsid -w sh -c 'echo \$\$ > pid; exec "\$0" "\$@"' "$bin" "\$3"
elif [ "\${4:-}" = recover ]; then
  LC_ALL=\$2 sh -c 'echo \$\$ > pid; exec "\$0" "\$@"' "$bin" --recover "\$3"
else
  LC_ALL=\$2 sh -c 'echo \$\$ > pid; exec "\$0" "\$@"' "$bin" "\$3"
fi
echo "EXIT=\$?" > status
stty -g > stty.after
printf 'after the editor\n'
exec sleep 600
EOF
chmod +x "$tmp/run.sh"

# What tmux tells of a pane's terminal state.
flags() {
  t display -p -t "$1" '#{pane_title}|#{window_name}|alt #{alternate_on}|cursor #{cursor_flag}|insert #{insert_flag}|keypad #{keypad_cursor_flag}#{keypad_flag}|mouse #{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}#{mouse_utf8_flag}#{mouse_all_flag}|origin #{origin_flag}|wrap #{wrap_flag}|region #{scroll_region_upper}-#{scroll_region_lower}|mode #{pane_in_mode}'
}

# start NAME DIR LOCALE MISSION [detached]: a session running the editor on a
# copy of DIR (kept as it was in DIR.orig for expectscreen).
start() {
  pane=$1
  dir=$2
  pidfile=$dir/pid
  locale=$3
  mission=$4
  rm -rf "$dir.orig"
  cp -r "$dir" "$dir.orig"
  sofar=""
  t -f /dev/null new-session -d -s "$pane" -x 80 -y 25 "$tmp/run.sh $dir $locale $mission ${5:-}" ||
    fail "tmux did not start"
  t set-option -w -t "$pane" allow-rename on
  t set-option -t "$pane" status off
  t rename-window -t "$pane" checked
  t select-pane -t "$pane" -T checked
  sleep 0.1
  shellflags=$(flags "$pane")
  touch "$dir/go"
  waitfor "$version"
  ready
  sessions=$((sessions + 1))
}

# Keys, pressed one at a time (support/tmux.sh); expectscreen takes the same
# words, all of them so far.
send() {
  for key in "$@"; do
    press "$key"
    sofar="$sofar $key"
  done
}

# The pane shows what the program means to show after the keys so far, and
# the terminal is in the state the editor keeps it in.
screenis() {
  rm -rf "$tmp/x"
  cp -r "$dir.orig" "$tmp/x"
  rm -f "$tmp/x/go"
  ascii=""
  [ "$locale" = C ] && ascii=--ascii
  # shellcheck disable=SC2086  # the keys are words
  "$expect" $ascii --cursor "$tmp/wantcursor" "$tmp/x" "$mission" $sofar > "$tmp/want" ||
    fail "expectscreen failed"
  i=0
  while [ $i -lt 30 ]; do
    t capture-pane -p -t "$pane" > "$tmp/got"
    cmp -s "$tmp/want" "$tmp/got" && break
    sleep 0.1
    i=$((i + 1))
  done
  if ! cmp -s "$tmp/want" "$tmp/got"; then
    diff "$tmp/want" "$tmp/got"
    fail "$1: the screen is not the program's"
  fi
  now=$(flags "$pane")
  # The cursor shows where a line or number is typed, and only there.
  want=$(echo "$editorflags" | sed "s/|cursor [01]|/|cursor $(cat "$tmp/wantcursor")|/")
  [ "$now" = "$want" ] || fail "$1: terminal state $now, not $want"
  screens=$((screens + 1))
}

# waitend: the editor has ended and the shell line after it has run.
waitend() {
  waitfile "$dir/status" || fail "the editor did not end"
  waitfor "after the editor"
}

# After the editor: the shell's screen holds the marker lines and what the
# editor printed on its way out, nothing else; the tty settings, the
# terminal's state and the colours are the shell's again.
shellisback() {
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "tty settings changed"
  [ "$(flags "$pane")" = "$shellflags" ] || fail "terminal state after: $(flags "$pane"), not $shellflags"
  # (The shell's own word for a command ended by a signal is left out.)
  t capture-pane -p -t "$pane" |
    grep -v -x -e '' -e Terminated -e Hangup -e 'User defined signal 1' -e 'Alarm clock' -e 'Broken pipe' \
      -e Interrupt -e 'Quit' -e 'Quit (core dumped)' -e 'Power failure' -e 'Real-time signal 0' \
      -e Aborted -e 'Aborted (core dumped)' \
      > "$tmp/lines"
  printf '%s\n' "before the editor" "$@" "after the editor" > "$tmp/want"
  if ! cmp -s "$tmp/want" "$tmp/lines"; then
    diff "$tmp/want" "$tmp/lines"
    fail "the shell's screen after the editor"
  fi
  t capture-pane -p -e -t "$pane" | grep -F "after the editor" | grep -q "$(printf '\033')" &&
    fail "the shell's text is not in its own colours"
  return 0
}

# stepthrough WHAT N: the editor shows group 1; Right steps to each group up
# to N, every screen compared with the program's own.
stepthrough() {
  screenis "$1 1"
  g=2
  while [ $g -le "$2" ]; do
    send Right
    screenis "$1 $g"
    g=$((g + 1))
  done
}

finish() { t kill-session -t "$pane"; }

# leave: Esc at the main menu of a mission that holds no change, which ends
# the editor without a question.
leave() {
  send Escape
  t capture-pane -p -t "$pane" | grep -qF "Save changes?" && fail "asked to save with nothing changed"
  return 0
}

"$make" "$tmp/hostile" || fail "makemission failed"
"$make" "$tmp/capacity" || fail "makemission failed"
"$demo/make-demo.sh" "$tmp/demo" >/dev/null || fail "no demo mission"

# The state the editor keeps the terminal in, on a plain mission.
start plain "$tmp/demo" C.UTF-8 demo
send Space
waitfor "Edit Ships"
editorflags=$(flags "$pane")
case $editorflags in *"alt 1"*) ;; *) fail "the editor is not on the alternate screen: $editorflags" ;; esac
leave
waitend
shellisback "What a mission!"
finish

# Hostile texts on every screen that shows them.
for loc in C.UTF-8 C; do
  rm -rf "$tmp/h"
  cp -r "$tmp/hostile" "$tmp/h"
  start "hostile-$(echo "$loc" | tr . -)" "$tmp/h" "$loc" hostile
  screenis "title screen"
  send Space
  screenis "main menu"
  send Enter 1 Enter
  stepthrough "ship group" 12
  send Escape Down Enter 1 Enter
  stepthrough "object group" 17
  send Escape Down Enter
  screenis "general editor"
  send Down Down Down Enter
  screenis "flight instructions"
  send Enter Enter Enter Enter
  screenis "after the flight instructions"
  send Down Enter 1 Enter
  screenis "background page 1"
  send n Enter 2 Enter
  screenis "background page 2"
  send n Down Enter
  screenis "completion message"
  send Enter Enter Enter Escape
  screenis "main menu again"
  send Up Up Right Enter
  screenis "copy ship"
  send 0 Enter Down Enter
  screenis "copy object"
  send 0 Enter l f
  screenis "directory listing with hostile names"
  send hostile Enter
  screenis "main menu after the load"
  leave
  waitend
  shellisback "What a mission!"
  finish
done

# A signal in the middle of an edit. sig KEYS... [-- COLUMNS ROWS]: the keys,
# then the window at that size (until the notice of too small a window is
# up), then the signal, which must end the editor within a second; the
# status tells it and the terminal is the shell's again.
signalled() {
  sig=$1
  code=$2
  shift 2
  rm -rf "$tmp/s"
  "$demo/make-demo.sh" "$tmp/s" >/dev/null
  start "signal-$sig-$signals" "$tmp/s" C.UTF-8 demo
  press Space
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    press "$1"
    shift
  done
  if [ $# -eq 3 ]; then
    resize "$2" "$3"
    waitfor "Please enlarge it."
  fi
  signalledpid=$(cat "$tmp/s/pid")
  kill -s "$sig" "$signalledpid"
  i=0
  while kill -0 "$signalledpid" 2>/dev/null && [ $i -lt 10 ]; do sleep 0.1; i=$((i + 1)); done
  kill -0 "$signalledpid" 2>/dev/null && fail "SIG$sig: the editor did not end within a second"
  waitend
  [ "$(cat "$tmp/s/status")" = "EXIT=$code" ] || fail "status $(cat "$tmp/s/status") after SIG$sig"
  signals=$((signals + 1))
}
unchanged() { cmp -s "$demo/demo.xwi" "$tmp/s/demo.xwi" && cmp -s "$demo/demo.brf" "$tmp/s/demo.brf"; }
kept="zandrel: unsaved changes kept in demo.xwi.save and demo.brf.save"

# A new name typed for ship group 1, then SIGTERM in the editor screen.
signalled TERM 143 Enter 1 Enter Enter Lost Enter
shellisback "$kept"
unchanged || fail "SIGTERM: the mission's files changed"
[ "$(dd if="$tmp/s/demo.xwi.save" bs=1 skip=206 count=5 2>/dev/null | od -An -c | tr -d ' ')" = 'Lost\0' ] ||
  fail "SIGTERM: the copy does not hold the new name"
[ "$(wc -c < "$tmp/s/demo.brf.save")" = "$(wc -c < "$demo/demo.brf")" ] || fail "briefing copy's length"
finish

# At the next start the copies are told after the title screen until a key,
# which goes on to the main menu; --recover opens them under the files'
# names, and a save puts them into the files.
rm -f "$tmp/s/status" "$tmp/s/go"
start notice "$tmp/s" C.UTF-8 demo
send Space
waitfor "zandrel --recover -- demo"
send x
waitfor "Edit Ships"
leave
waitend
shellisback "What a mission!"
unchanged || fail "after the notice: the mission's files changed"
finish
rm -f "$tmp/s/status" "$tmp/s/go"
start recover "$tmp/s" C.UTF-8 demo recover
send Space
waitfor "Edit Ships"
send s
waitfor "File written."
cmp -s "$tmp/s/demo.xwi" "$tmp/s/demo.xwi.save" || fail "--recover: the mission file saved is not the copy"
cmp -s "$tmp/s/demo.brf" "$tmp/s/demo.brf.save" || fail "--recover: the briefing saved is not the copy"
leave
waitend
[ "$(cat "$tmp/s/status")" = "EXIT=0" ] || fail "status $(cat "$tmp/s/status") after --recover"
shellisback "What a mission!"
finish

# The Death Star flag changed, then SIGHUP halfway through typing a number.
signalled HUP 129 D Enter 2 BSpace
shellisback "$kept"
unchanged || fail "SIGHUP: the mission's files changed"
[ "$(od -An -tu1 -j8 -N1 "$tmp/s/demo.xwi.save" | tr -d ' ')" != "$(od -An -tu1 -j8 -N1 "$demo/demo.xwi" | tr -d ' ')" ] ||
  fail "SIGHUP: the copy does not hold the flag"
finish

# No changes: in the ship editor and at a prompt, nothing is written.
signalled TERM 143 Enter 1 Enter Right Down Down Enter
shellisback
unchanged || fail "the mission's files changed"
[ -e "$tmp/s/demo.xwi.save" ] && fail "a copy without changes"
finish
signalled HUP 129 Right Right Down Down Enter
shellisback
[ -e "$tmp/s/demo.xwi.save" ] && fail "a copy without changes"
finish

# The other signals whose default would end it: the terminal comes back, the
# status tells the signal, and changes are kept beside the files. Sent by
# another process (kill here), SIGINT is no interrupt typed at the editor and
# SIGABRT no crash, so they keep the changes too.
for c in "USR1 138 kept" "ALRM 142 kept" "PIPE 141 kept" "QUIT 131 kept" "PWR 158 kept" "RTMIN 162 kept" \
  "INT 130 kept" "ABRT 134 kept"; do
  set -- $c
  signalled "$1" "$2" D
  if [ "$3" = kept ]; then
    shellisback "$kept"
    [ -e "$tmp/s/demo.xwi.save" ] || fail "SIG$1: no copy of the changes"
  else
    shellisback
    [ -e "$tmp/s/demo.xwi.save" ] && fail "SIG$1: a copy of the changes"
  fi
  unchanged || fail "SIG$1: the mission's files changed"
  finish
done

# At the map's notice of too small a window, with its F1 panel up or not: a
# signal ends the editor within a second, the changes kept.
for c in "TERM 143" "HUP 129 F1"; do
  set -- $c
  signalled "$1" "$2" D m ${3:+"$3"} -- 80 23
  t resize-window -t "$pane" -x 80 -y 25  # the shell's window as it was
  i=0
  while [ "$(flags "$pane")" != "$shellflags" ] && [ $i -lt 20 ]; do sleep 0.1; i=$((i + 1)); done
  shellisback "$kept"
  [ -e "$tmp/s/demo.xwi.save" ] || fail "SIG$1 at the map's notice: no copy of the changes"
  unchanged || fail "SIG$1 at the map's notice: the mission's files changed"
  finish
done

# The terminal goes away in the middle of typing a title: the editor sees a
# terminal that is gone, keeps the changes made before and ends.
if command -v setsid >/dev/null 2>&1; then
  rm -rf "$tmp/s"
  "$demo/make-demo.sh" "$tmp/s" >/dev/null
  start gone "$tmp/s" C.UTF-8 demo detached
  send Space Down Down Enter Down Enter 30 Enter Up Enter Half
  pid=$(cat "$tmp/s/pid")
  t kill-pane -t "$pane"
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  kill -0 "$pid" 2>/dev/null && fail "the editor went on without its terminal"
  unchanged || fail "lost terminal: the mission's files changed"
  [ "$(od -An -tu1 -j2 -N1 "$tmp/s/demo.xwi.save" | tr -d ' ')" = 30 ] || fail "lost terminal: no copy of the new length"
  [ -e "$tmp/s/demo.brf.save" ] || fail "lost terminal: no briefing copy"
  signals=$((signals + 1))
else
  echo "skipped: a terminal that goes away (no setsid here)"
fi

# A file size limit: the save is told "File too large" and the editor goes on.
rm -rf "$tmp/l"
"$demo/make-demo.sh" "$tmp/l" >/dev/null
start limited "$tmp/l" C.UTF-8 demo limited
send Space D s
waitfor "Unable to write to file: File too large"
cmp -s "$demo/demo.xwi" "$tmp/l/demo.xwi" || fail "the mission file changed under the limit"
send Escape n
waitend
[ "$(cat "$tmp/l/status")" = "EXIT=0" ] || fail "status $(cat "$tmp/l/status") under a size limit"
shellisback "What a mission!"
finish

# Smaller than 80 x 25 and back, on screens of every kind: the screen comes
# back whole, in its colours, and a key typed meanwhile does nothing.
rm -rf "$tmp/r"
cp -r "$tmp/hostile" "$tmp/r"
start resize "$tmp/r" C.UTF-8 hostile
shrink() {
  t capture-pane -p -e -t "$pane" > "$tmp/before"
  for size in 79x25 80x23 40x10 1x1 200x60; do
    resize "${size%x*}" "${size#*x}"
    case $size in 79x25 | 80x23 | 40x10) waitfor "enlarge" ;; esac
    [ "$size" = 40x10 ] && press D  # would toggle the Death Star
    resizes=$((resizes + 1))
  done
  resize 80 25
  i=0
  while [ $i -lt 30 ]; do
    t capture-pane -p -e -t "$pane" > "$tmp/after"
    "$samescreen" "$tmp/before" "$tmp/after" && break
    sleep 0.1
    i=$((i + 1))
  done
  "$samescreen" "$tmp/before" "$tmp/after" || { diff "$tmp/before" "$tmp/after"; fail "$1: not whole after the resize"; }
  screenis "$1 after the resize"
}
shrink "title screen"
send Space
shrink "main menu"
send Enter 3 Enter
shrink "ship group 3"
send Escape Down Down Enter Down Down Down Down Enter 2 Enter
shrink "background page 2"
send n Escape
leave
waitend
shellisback "What a mission!"
finish

# Full capacity through every screen.
rm -rf "$tmp/c"
cp -r "$tmp/capacity" "$tmp/c"
start capacity "$tmp/c" C.UTF-8 capacity
send Space
screenis "main menu, full"
send Enter 1 Enter
screenis "ship group 1 of 20"
g=2
while [ $g -le 20 ]; do
  send Right
  g=$((g + 1))
done
screenis "ship group 20"
send Right
screenis "ship group 1 again"
send Escape Down Enter 100 Enter
screenis "object group 100"
send Right
screenis "object group 1 after 100"
g=1
while [ $g -lt 50 ]; do
  t send-keys -t "$pane" Right
  sofar="$sofar Right"
  sleep 0.03
  g=$((g + 1))
done
screenis "object group 50"
send Escape Down Enter
screenis "general editor, full"
send Down Down Down Enter
screenis "ten flight instructions"
k=0
while [ $k -lt 10 ]; do send Enter; k=$((k + 1)); done
send Down Enter 10 Enter
screenis "background page 10"
send n Down Enter
screenis "completion message, full"
send Enter Enter Enter Escape Up Up Right Right Enter
screenis "add ship refused at 20"
send Down Enter
screenis "add object refused at 100"
send Right Up Enter
screenis "delete ship"
send 20 Enter Down Enter
screenis "delete object"
send 100 Enter Left Left Down Enter
screenis "save question"
send y
screenis "saved"
[ "$(wc -c < "$tmp/c/capacity.xwi")" = $((206 + 148 * 19 + 70 * 99)) ] || fail "saved mission's length"
[ "$(wc -c < "$tmp/c/capacity.brf")" = "$(wc -c < "$tmp/capacity/capacity.brf")" ] || fail "briefing's length"
send Space
screenis "main menu after the save's message"
leave
waitend
shellisback "What a mission!"
finish

set -- "$tmp/hostile"/*.xwi
echo "figures: screens compared with the program's own $screens (UTF-8 and C locales), editor runs $sessions,"
echo "figures: endings by a signal or a lost terminal $signals, resizes $resizes, hostile file names listed $(($# - 2))"
echo "ok"
