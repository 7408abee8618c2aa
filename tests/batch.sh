#!/bin/sh
# --dump and --check on the real binary with standard input and output not a
# terminal, on read-only files in a read-only directory: the statuses, the
# options, and that nothing is written. Then git diff through the listing, set
# up as the README says.
set -u
bin=$1
demo=$2
kept=$3
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; echo "--- out:"; cat "$tmp/out"; echo "--- err:"; cat "$tmp/err"; exit 1; }
run() { "$bin" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"; echo $?; }
# A byte of a file changed in place: poke FILE OFFSET OCTAL.
poke() { printf "\\$3" | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null; }

ro=$tmp/ro
mkdir "$ro"
cp "$demo/demo.xwi" "$demo/demo.brf" "$ro/"
cp "$demo/demo.xwi" "$ro/-dash.xwi"
cp "$demo/demo.xwi" "$ro/warned.xwi"
cp "$demo/demo.brf" "$ro/warned.brf"
cp "$demo/demo.xwi" "$ro/broken.xwi"
cp "$demo/demo.brf" "$ro/broken.brf"
poke "$ro/warned.xwi" $((206 + 148 * 3 + 130)) 001  # a player craft in group 4
poke "$ro/broken.xwi" $((206 + 144)) 011            # group 1 targets group 10
chmod 444 "$ro"/*
chmod 555 "$ro"
before=$(ls -lA --time-style=full-iso "$ro")
cd "$ro" || exit 1

[ "$(run --dump demo)" = 0 ] || fail "--dump demo"
cmp -s "$tmp/out" "$kept/demo.dump" || fail "the listing is not the kept one"
[ -s "$tmp/err" ] && fail "--dump wrote to the error output"
[ "$(run --dump "$ro/demo.xwi")" = 0 ] || fail "--dump by path"
cmp -s "$tmp/out" "$kept/demo.dump" || fail "the listing by path differs"
[ "$(run demo -d)" = 0 ] || fail "an option after the operand"
cmp -s "$tmp/out" "$kept/demo.dump" || fail "the listing of demo -d differs"
[ "$(run -dj demo)" = 0 ] || fail "bundled -dj"
grep -q '"text": "Escort the Convoy to the Rendezvous"' "$tmp/out" || fail "-dj gives no JSON"
[ "$(run --dump -- -dash)" = 0 ] || fail "a name with a dash after --"
[ "$(grep -v "^bytes " "$tmp/out" | tail -n 1)" = "briefing file: not found" ] || fail "no line for the missing briefing"
[ "$(run --dump -dash)" = 2 ] || fail "-dash without -- is no usage error"
[ "$(run --dump nothere)" = 2 ] || fail "a missing mission lists"
grep -q "nothere" "$tmp/err" || fail "a missing mission is not told"

[ "$(run --dump --briefing=none demo)" = 0 ] || fail "--briefing=none"
[ "$(grep -v "^bytes " "$tmp/out" | tail -n 1)" = "briefing file: left out" ] || fail "no line for the briefing left out"
[ "$(run -db demo.brf -- -dash)" = 0 ] || fail "-b FILE"
cmp -s "$tmp/out" "$kept/demo.dump" || fail "the listing with -b FILE differs"

[ "$(run --check demo)" = 0 ] || fail "--check demo"
[ -s "$tmp/out" ] && fail "the demo makes findings"
[ "$(run -c warned demo)" = 1 ] || fail "a warning is not status 1"
[ "$(cat "$tmp/out")" = "warned.xwi: ship group 4: warning: player craft 1 is set outside the first group" ] ||
  fail "the warning's line"
[ "$(run --check warned broken)" = 2 ] || fail "an error is not status 2"
grep -q "^broken.xwi: ship group 1: error: target 1 names ship group 10, which does not exist$" "$tmp/out" ||
  fail "the error's line"
[ "$(run --check -- -dash)" = 2 ] || fail "a mission without briefing is no error"
[ "$(cat "$tmp/out")" = "-dash.xwi: briefing: error: file not found" ] || fail "the missing briefing's line"
[ "$(run --check --briefing=none -- -dash)" = 0 ] || fail "--check --briefing=none"
[ "$(run --check demo nothere)" = 2 ] || fail "a missing mission is not status 2"
grep -q "^nothere.xwi: file: error: " "$tmp/out" || fail "a missing mission's line"

# A usage error is one line naming the fault, then where the help is.
while IFS='|' read -r args said; do
  # shellcheck disable=SC2086
  [ "$(run $args)" = 2 ] || fail "$args is no usage error"
  printf 'zandrel: %s\nTry '\''zandrel --help'\''.\n' "$said" | cmp -s - "$tmp/err" ||
    fail "$args: not told as: $said"
  [ -s "$tmp/out" ] && fail "$args wrote to the standard output"
done <<'EOF'
--bogus|unknown option --bogus
--bogus=1 demo|unknown option --bogus
--dump=demo|--dump takes no value
--no-mouse=1|--no-mouse takes no value
--he=x|--he takes no value
-m demo|unknown option -m
--json demo|--json goes with --dump
--dump demo demo|--dump takes one mission
--dump|--dump takes one mission
--dump --check demo|--dump and --check do not go together
--check|--check takes at least one mission
-x|unknown option -x
--check -odd|unknown option -o
-c -dz demo|unknown option -z
--dump demo --briefing|a value missing: --briefing
--check demo -cb|a value missing: -b
--briefing=none demo|--briefing goes with --dump or --check
--apply demo|--apply takes a listing and a mission
--merge a b|--merge takes three missions: BASE OURS THEIRS
--set|a value missing: --set
--apply x --merge a b c|--apply, --set and --merge go with no other mode or option (but --apply with --set)
--set x --dump demo|--apply, --set and --merge go with no other mode or option (but --apply with --set)
--set x a b c --merge|--apply, --set and --merge go with no other mode or option (but --apply with --set)
--set x --check demo|--apply, --set and --merge go with no other mode or option (but --apply with --set)
--apply x demo --recover|--apply, --set and --merge go with no other mode or option (but --apply with --set)
--set x --no-mouse demo|--apply, --set and --merge go with no other mode or option (but --apply with --set)
--merge a b c --json|--apply, --set and --merge go with no other mode or option (but --apply with --set)
--set x --briefing=none demo|--apply, --set and --merge go with no other mode or option (but --apply with --set)
--set x a b|--set takes one mission
EOF

# --help and --version: status 0, on the standard output alone.
for opt in --help -h --version -V; do
  [ "$(run "$opt")" = 0 ] || fail "$opt is not status 0"
  [ -s "$tmp/err" ] && fail "$opt wrote to the error output"
  case $opt in
    --help | -h) grep -q '^Usage: zandrel ' "$tmp/out" || fail "$opt shows no usage" ;;
    *) grep -q '^zandrel v[0-9]' "$tmp/out" || fail "$opt shows no version" ;;
  esac
done

[ "$(ls -lA --time-style=full-iso "$ro")" = "$before" ] || fail "a file was written"

# A base name finds its files in any case, as the editor does.
mkdir "$tmp/case" && cp "$demo/demo.xwi" "$tmp/case/DEMO.XWI" && cp "$demo/demo.brf" "$tmp/case/Demo.Brf"
cd "$tmp/case" || exit 1
[ "$(run --dump demo)" = 0 ] || fail "--dump of DEMO.XWI by demo"
cmp -s "$tmp/out" "$kept/demo.dump" || fail "the listing of DEMO.XWI differs"

# --apply and --set: a listing applied to another mission makes its files;
# a wrong line writes nothing.
mkdir "$tmp/apply" && cd "$tmp/apply" || exit 1
for name in source target; do cp "$demo/demo.xwi" $name.xwi && cp "$demo/demo.brf" $name.brf; done
chmod u+w ./*
[ "$(run --set 'ship group 2 level: Ace' --set 'object group 3 location: X: 1 Y: 2 Z: -3' \
  --set 'briefing title: "Another title"' source)" = 0 ] || fail "--set"
"$bin" --dump source >source.txt
grep -q '^ship group 2 level: Ace (3)$' source.txt || fail "--set did not set the level"
grep -q '^briefing title: "Another title"$' source.txt || fail "--set did not set the title"
cmp -s source.xwi "$demo/demo.xwi" && fail "--set wrote nothing"
[ "$(run --apply source.txt target)" = 0 ] || fail "--apply"
cmp -s source.xwi target.xwi || fail "--apply did not make the mission file"
cmp -s source.brf target.brf || fail "--apply did not make the briefing"
cp "$demo/demo.xwi" target.xwi && cp "$demo/demo.brf" target.brf
"$bin" --apply - target <source.txt >"$tmp/out" 2>"$tmp/err" || fail "--apply from standard input"
cmp -s source.xwi target.xwi || fail "--apply - did not make the mission file"
cp "$demo/demo.xwi" target.xwi
sed '17s/.*/ship group 2 level: Admiral/' source.txt >bad.txt
echo 'ship group 2 levle: Ace' >>bad.txt
"$bin" --apply bad.txt target </dev/null >"$tmp/out" 2>"$tmp/err"
[ $? = 2 ] || fail "a wrong line is not status 2"
cmp -s target.xwi "$demo/demo.xwi" || fail "a wrong line wrote the mission"
cmp -s target.brf source.brf || fail "a wrong line wrote the briefing"
[ "$(sed -n 1p "$tmp/err")" = \
  'bad.txt:17: ship group 2 level: "Admiral" is not a level (Novice, Officer, Veteran, Ace, Top Ace)' ] ||
  fail "the wrong line's message"
grep -q '^bad.txt:[0-9]*: no field is called "ship group 2 levle" (the nearest is "ship group 2 level")$' \
  "$tmp/err" || fail "the unknown field's message"
[ "$(run --set 'ship group 9 level: Ace' target)" = 2 ] || fail "a group past the count"
[ "$(cat "$tmp/err")" = "--set:1: ship group 9 level: there are 5 ship groups" ] || fail "--set's message"
[ "$(run --apply nothere.txt target)" = 2 ] || fail "a missing listing"
[ "$(run --set 'mission length: 30' nothere)" = 2 ] || fail "a missing mission"
cmp -s target.xwi "$demo/demo.xwi" || fail "a failed --apply wrote the mission"

# What refused a mission or its briefing is told as such, and every name
# printed is escaped as the listing escapes texts.
odd=$tmp/odd
mkdir "$odd" && cd "$odd" || exit 1
told() { # STATUS LINE ARGS...: the status, and LINE among the output and error
  want=$1 line=$2
  shift 2
  [ "$(run "$@")" = "$want" ] || fail "$*: not status $want"
  cat "$tmp/out" "$tmp/err" | grep -qxF -- "$line" || fail "$*: no line: $line"
}
mkfifo pipe.xwi
told 2 "zandrel: pipe.xwi: a FIFO, not a regular file" --dump pipe
told 2 "zandrel: $odd/pipe.xwi: a FIFO, not a regular file" --dump "$odd/pipe.xwi"
told 2 "pipe.xwi: file: error: a FIFO, not a regular file" --check pipe
cp "$demo/demo.xwi" Twin.xwi && cp "$demo/demo.xwi" TWIN.xwi
told 2 "zandrel: twin.xwi: names that differ only in case: TWIN.xwi, Twin.xwi" --dump twin
cp "$demo/demo.xwi" duo.xwi && cp "$demo/demo.brf" Duo.brf && cp "$demo/demo.brf" DUO.BRF
told 0 "briefing file: names that differ only in case: DUO.BRF, Duo.brf" --dump duo
told 2 "duo.xwi: briefing: error: names that differ only in case: DUO.BRF, Duo.brf" --check duo
cp "$demo/demo.xwi" long.xwi && cp "$demo/demo.brf" long.brf && truncate -s 257M long.brf
told 0 "briefing file: long.brf is too long to edit: more than 256 MiB" --dump long
told 2 "long.xwi: briefing: error: long.brf is too long to edit: more than 256 MiB" --check long
esc=$(printf '\033[31m')
cp "$demo/demo.xwi" "${esc}x.xwi"
told 2 '\x1b[31mx.xwi: briefing: error: file not found' --check "${esc}x"
told 2 '\x1b[31mgone.xwi: file: error: No such file or directory' --check "${esc}gone"
told 2 'zandrel: \x1b[31mgone.xwi: No such file or directory' --dump "${esc}gone"
told 2 'zandrel: \x1b[31mgone/m.xwi: No such file or directory' --dump "${esc}gone/m"
told 2 'zandrel: \x1b[31mgone: No such file or directory' --merge "${esc}gone" b c
told 2 'zandrel: \x1b[31mlist: No such file or directory' --apply "${esc}list" m
told 2 'zandrel: \x1b[31mgone.xwi: No such file or directory' --set 'mission length: 3' "${esc}gone"
cat "$tmp/out" "$tmp/err" | grep -q "$esc" && fail "an escape reached the output"
# Bytes after the last object group, which a save drops, and a mission
# without ship groups, where the player has no craft.
cp "$demo/demo.brf" tail.brf && { cat "$demo/demo.xwi" && printf 'abc'; } >tail.xwi
told 1 "tail.xwi: mission: warning: 3 bytes after the last object group, which a save drops" \
  --check tail
cp "$demo/demo.brf" none.brf && head -c 206 "$demo/demo.xwi" >none.xwi
poke none.xwi 202 000 && poke none.xwi 204 000
told 2 "none.xwi: mission: error: no ship group, so the player has no craft" --check none
[ "$(wc -l <"$tmp/out")" = 1 ] || fail "more than the one finding for no ship group"

# git diff shows the listings.
if command -v git >/dev/null; then
  repo=$tmp/repo
  mkdir "$repo" && cd "$repo" || exit 1
  git init -q . && git config user.email t@t && git config user.name t
  git config diff.zandrel.textconv "'$bin' --dump --briefing=none"
  echo '*.xwi diff=zandrel' >.gitattributes
  cp "$demo/demo.xwi" "$demo/demo.brf" . && chmod u+w demo.xwi
  git add . && git commit -qm demo
  poke demo.xwi $((206 + 148 + 132)) 004  # group 2 to Top Ace
  git diff >"$tmp/out" 2>"$tmp/err" || fail "git diff"
  [ "$(grep -c '^[-+]ship' "$tmp/out")" = 2 ] || fail "git diff does not show one changed field"
  grep -q '^+ship group 2 level: Top Ace (4)$' "$tmp/out" || fail "git diff shows no listing"
  git checkout -q demo.xwi

  # git merge through the merge driver, set up as the README says.
  git config merge.zandrel.driver "'$bin' --merge %O %A %B"
  echo '*.xwi merge=zandrel' >>.gitattributes
  git add .gitattributes && git commit -qm attributes
  git checkout -qb ours
  "$bin" --set 'ship group 2 level: Ace' --set 'object group 1 owner: Alliance' demo || fail "--set on ours"
  git commit -qam ours
  git checkout -qb theirs HEAD~1
  "$bin" --set 'ship group 4 craft: 6' demo || fail "--set on theirs"
  git commit -qam theirs
  git checkout -qb clash HEAD~1
  "$bin" --set 'ship group 2 level: Novice' demo || fail "--set on clash"
  git commit -qam clash
  git checkout -q ours
  git merge -q --no-edit theirs >"$tmp/out" 2>&1 || fail "git merge with the driver"
  "$bin" --dump --briefing=none demo >"$tmp/merged"
  grep -q '^ship group 2 level: Ace (3)$' "$tmp/merged" || fail "the merge lost ours"
  grep -q '^object group 1 owner: Alliance (1)$' "$tmp/merged" || fail "the merge lost ours' owner"
  grep -q '^ship group 4 craft: 6$' "$tmp/merged" || fail "the merge lost theirs"
  git show HEAD:demo.xwi >"$tmp/head.xwi"
  git merge -q --no-edit clash >"$tmp/out" 2>&1 && fail "a conflict merged"
  grep -q '^conflict: ship group 2 level: base Officer (1), ours Ace (3), theirs Novice (0)$' "$tmp/out" ||
    fail "the conflict is not told"
  cmp -s demo.xwi "$tmp/head.xwi" || fail "a conflict changed ours"
fi
echo ok
