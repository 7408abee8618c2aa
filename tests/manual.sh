#!/bin/sh
# The manual page as man shows it: no warning from groff, and the layout of
# the sections that went wrong before: every option a paragraph of its own,
# the emergency copies and the state directory under FILES, and nothing but
# findings among the findings of CHECKS.
set -u
page=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
MANWIDTH=80 man --warnings -l "$page" >"$tmp/page" 2>"$tmp/err" || fail "man failed"
[ -s "$tmp/err" ] && { cat "$tmp/err"; fail "groff warns"; }
# One section: its lines from its heading to the next.
section() { sed -n "/^$1\$/,/^[A-Z][A-Z ]*\$/p" "$tmp/page" | sed '1d;$d'; }

section OPTIONS >"$tmp/options"
for tag in "--help, -h" "--version, -V" "--dump, -d" "--json, -j" "--briefing=FILE, -b FILE" \
  "--check, -c" "--recover, -r"; do
  grep -qxF -- "       $tag" "$tmp/options" || fail "no paragraph of its own for $tag"
done

section FILES >"$tmp/files"
for tag in "MISSION.xwi" "MISSION.brf" "MISSION.xwi.save, MISSION.brf.save, MISSION.xwi.save1, ..." \
  "\$XDG_STATE_HOME/zandrel/"; do
  grep -qxF -- "       $tag" "$tmp/files" || fail "FILES has no entry $tag"
done
# The words of the entries, whatever the lines and the spaces of justified text.
tr -s ' \n' '  ' <"$tmp/files" >"$tmp/words"
grep -q "never replaced" "$tmp/words" || fail "FILES does not say a copy is never replaced"
grep -qi "copy is replaced" "$tmp/words" && fail "FILES says a copy is replaced"

# Past its first paragraph, CHECKS holds findings, which end in no full stop:
# a sentence there is text that lost its own section.
section CHECKS | sed '1,/^$/d' | tr -s ' \n' '  ' >"$tmp/findings"
grep -q '\. ' "$tmp/findings" &&
  fail "a sentence among the findings: $(grep -o '.\{0,60\}\. .\{0,30\}' "$tmp/findings" | head -n 1)"
grep -q 'Warnings:' "$tmp/findings" || fail "CHECKS lists no warnings"
echo ok
