#!/bin/sh
# The real binary in a real terminal: tmux at 80 x 25. Reads the screen as the
# terminal shows it: the title screen, the main menu over a fresh copy of the
# demo mission, a save, and the way out by the Exit item.
set -u
bin=$1
demo=$2
version=$("$bin" --version | cut -d" " -f2)
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
sock="zandrel-e2e-$$"
t() { tmux -L "$sock" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
pane=e2e
fail() { echo "FAIL: $*"; echo "--- screen:"; t capture-pane -p -t "$pane"; exit 1; }

# Waits until the screen shows the text (about 5 seconds at most).
waitfor() {
  i=0
  while [ $i -lt 50 ]; do
    t capture-pane -p -t "$pane" 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "never showed: $1"
}
key() { t send-keys -t e2e "$@"; sleep 0.15; }

"$demo/make-demo.sh" "$tmp" || exit 1
cd "$tmp" || exit 1
t -f /dev/null new-session -d -s e2e -x 80 -y 25 "$bin demo; echo EXIT=\$? > $tmp/status; sleep 30" || fail "tmux did not start"

waitfor "Zandrel"
waitfor "$version"
t capture-pane -p -t e2e | sed -n 2p | grep -q '┌─' || fail "no frame on row 2"
# The title screen is blue everywhere: tmux reports the background as 44.
t capture-pane -p -e -t e2e | sed -n 1p | grep -q '44m' || fail "title screen is not blue"

key x
t capture-pane -p -t e2e | grep -q "Edit Ships" && fail "a key other than space left the title screen"
key Space
waitfor "Edit Ships"
waitfor "  Group  Name      #    Type"
screen=$(t capture-pane -p -t e2e)
echo "$screen" | sed -n 21p | grep -q '^         Edit Ships     Copy Ship      Add Ship       Delete Ship' || fail "grid row 21"
echo "$screen" | sed -n 23p | grep -q '^         Edit General   Save Mission   Load Mission   Exit Zandrel' || fail "grid row 23"

# Too small a window shows a notice; enlarged again, the menu is back and works.
t resize-window -t e2e -x 60 -y 20; sleep 0.3
waitfor "Please enlarge it."
key Right
t resize-window -t e2e -x 80 -y 25; sleep 0.3
waitfor "Edit Ships"
t capture-pane -p -e -t e2e | sed -n 21p | grep -q '44mEdit Ships' || fail "a key typed at the notice acted"
# One row short: rows 1 to 24 stay in sight while the cursor is above row 25.
t resize-window -t e2e -x 80 -y 24; sleep 0.3
key Down
t capture-pane -p -t e2e | sed -n 23p | grep -q 'Edit General' || fail "24 rows: grid not in place"
t resize-window -t e2e -x 80 -y 25; sleep 0.3
key Up

# s saves at once: the message stays under the grid, the files keep their sizes.
before=$(wc -c < demo.brf)
key s
waitfor "File written."
[ "$(wc -c < demo.brf)" = "$before" ] || fail "the briefing file changed its length"

# To "Exit Zandrel": three to the right, two down, Enter.
key Right; key Right; key Right; key Down; key Down
t capture-pane -p -e -t e2e | sed -n 23p | grep -q '44mExit Zandrel' || fail "Exit Zandrel is not highlighted"
key Enter
i=0
while [ ! -s "$tmp/status" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
[ "$(cat "$tmp/status" 2>/dev/null)" = "EXIT=0" ] || fail "exit status: $(cat "$tmp/status" 2>/dev/null)"
t capture-pane -p -t e2e | grep -q "What a mission!" && fail "the Exit item showed the closing line"

# A terminal that cannot place its cursor is refused, with a word why. (A
# session of its own beside the first, which stays: a server left without
# sessions would be on its way out.)
rm -f "$tmp/status"
pane=dumb
t new-session -d -s dumb -x 80 -y 25 "TERM=dumb $bin demo; echo EXIT=\$? > $tmp/status; sleep 30" ||
  fail "tmux did not start"
waitfor "cannot place the cursor"
i=0
while [ ! -s "$tmp/status" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
[ "$(cat "$tmp/status" 2>/dev/null)" = "EXIT=1" ] || fail "TERM=dumb: exit status $(cat "$tmp/status" 2>/dev/null)"
echo "ok"
