#!/bin/sh
# The real binary in a real terminal: tmux at 80 x 25. Reads the screen as the
# terminal shows it: the title screen, the main menu over a fresh copy of the
# demo mission, a save, the map at 160 x 50 and through resizes, and the way
# out by the Exit item. Every key and every
# new window size goes once the editor has dealt with the one before.
set -u
bin=$1
demo=$2
# shellcheck source=SCRIPTDIR/support/tmux.sh
. "$(dirname "$0")/support/tmux.sh"
pane=e2e
pidfile=$tmp/pid

"$demo/make-demo.sh" "$tmp" || exit 1
cd "$tmp" || exit 1
t -f /dev/null new-session -d -s e2e -x 80 -y 25 \
  "sh -c 'echo \$\$ > $pidfile; exec \"\$0\" \"\$@\"' $bin demo; echo EXIT=\$? > $tmp/status; sleep 30" ||
  fail "tmux did not start"

waitfor "Zandrel"
waitfor "$version"
waitrow 2 '┌─' || fail "no frame on row 2"
# The title screen is blue everywhere: tmux reports the background as 44.
waitrow 1 '44m' -e || fail "title screen is not blue"
ready

press x
t capture-pane -p -t e2e | grep -q "Edit Ships" && fail "a key other than space left the title screen"
press Space
waitfor "Edit Ships"
waitfor "  Group  Name      #    Type"
waitrow 21 '^         Edit Ships     Copy Ship      Add Ship       Delete Ship' || fail "grid row 21"
waitrow 23 '^         Edit General   Save Mission   Load Mission   Exit Zandrel' || fail "grid row 23"

# Too small a window shows a notice; enlarged again, the menu is back and works.
resize 60 20
waitfor "Please enlarge it."
press Right
resize 80 25
waitfor "Edit Ships"
waitrow 21 '44mEdit Ships' -e || fail "a key typed at the notice acted"
# One row short: rows 1 to 24 stay in sight while the cursor is above row 25.
resize 80 24
waitfor "Edit General"
press Down
waitrow 23 'Edit General' || fail "24 rows: grid not in place"
waitrow 22 '44mEdit Objects' -e || fail "24 rows: Down did not move to Edit Objects"
# s saves at once: the message written last stays in view, the files keep their sizes.
before=$(wc -c < demo.brf)
press s
waitfor "File written."
[ "$(wc -c < demo.brf)" = "$before" ] || fail "the briefing file changed its length"
# A save without its briefing file says so on row 25, and the cursor goes
# back up to row 24: rows 2 to 25 are shown, the cursor one row up with them.
mv demo.brf demo.brf.away
press s
waitfor "Unable to locate mission briefing."
t capture-pane -p -t e2e | sed -n 24p | grep -q "Unable to locate mission briefing." ||
  fail "24 rows: the message on row 25 is not on the last row"
t capture-pane -p -t e2e | sed -n 1p | grep -q "Zandrel" && fail "24 rows: row 1 shown with row 25"
# The menu reads single keys: its cursor is hidden, and left where it is.
[ "$(t display -p -t e2e '#{cursor_flag}')" = 0 ] || fail "24 rows: the menu's cursor is shown"
mv demo.brf.away demo.brf
resize 80 25
waitfor "Edit General"
press Up
waitrow 21 '44mEdit Ships' -e || fail "Up did not move back to Edit Ships"

# F1 shows the menu's keys over it; the key that closes the panel does nothing more.
press F1
waitfor "Keys: main menu"
waitfor "toggle the Death Star"
press Right
waitrow 21 '44mEdit Ships' -e || fail "the key that closed the help moved the highlight"
t capture-pane -p -t e2e | grep -q "Keys: main menu" && fail "the help stayed after a key"

# The map in too small a window, its F1 panel up or not: the notice waits
# for keys like any screen (each resize settles only once the editor sleeps
# in its key wait again), and enlarged, the map is back at the new size.
press m
waitfor "Arrows pan"
resize 80 23
waitfor "Please enlarge it."
press x
resize 80 25
waitfor "Arrows pan"
press F1
waitfor "Keys: map"
resize 80 23
waitfor "Please enlarge it."
resize 100 30
waitfor "Arrows pan"
t capture-pane -p -t e2e | sed -n 29p | grep -q "Arrows pan" || fail "the map is not drawn at 100 x 30"
press Escape
waitfor "Edit Ships"
resize 80 25
waitrow 21 '44mEdit Ships' -e || fail "the menu after the map in a small window"

# The map in a large window: the plot over the whole of it, the legend on
# the second-last row and the chosen group's details on the last, both whole;
# a resize redraws it at the new size with the same group chosen, and the
# main menu after it has its 80 x 25 again.
resize 160 50
press m
waitrow 1 '^Map  X across, Y up' || fail "160 x 50: no map title"
waitrow 49 'Arrows pan, + - zoom, 0 fit, Tab pick, Enter edit, x y z view, Esc back, F1 keys' ||
  fail "160 x 50: the legend is not whole"
waitrow 50 '^Ship 1: Kestrel X-wing Alliance X:' || fail "160 x 50: no details of ship 1"
press "$(printf '\t')"
waitrow 50 '^Ship 2: Lantern' || fail "160 x 50: Tab did not choose ship 2"
resize 100 30
waitrow 29 'Esc back, F1 keys' || fail "100 x 30: the legend not on the second-last row"
waitrow 30 '^Ship 2: Lantern' || fail "100 x 30: the chosen group changed with the resize"
resize 80 24
waitrow 23 'Esc back, F1 keys' || fail "80 x 24: the legend cut"
waitrow 24 '^Ship 2: Lantern' || fail "80 x 24: the details not on the last row"
press Escape
resize 80 25
waitrow 21 '44mEdit Ships' -e || fail "the main menu after the map"
press m
waitrow 25 '^Ship 2: Lantern' || fail "the map opened again without the group chosen before"
press Escape
waitrow 21 '44mEdit Ships' -e || fail "the main menu after the map"

# To "Exit Zandrel": three to the right, two down, Enter.
press Right Right Right Down Down
waitrow 23 '44mExit Zandrel' -e || fail "Exit Zandrel is not highlighted"
press Enter
waitfile "$tmp/status"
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
waitfile "$tmp/status"
[ "$(cat "$tmp/status" 2>/dev/null)" = "EXIT=1" ] || fail "TERM=dumb: exit status $(cat "$tmp/status" 2>/dev/null)"
echo "ok"
