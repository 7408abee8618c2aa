#!/bin/sh
# The two layer checks, each shown a fault planted in a copy: an include that
# climbs out of its folder, and a hand-written declaration of a console routine
# called from the model. Each must be refused, by name.
# Usage: layerfaults.sh SOURCE_DIR BUILD_DIR
set -u
source=$1
build=$2
tests=$source/tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Includes: each planted line in a fresh copy of the tree.
for planted in '#include "model/../console/keys.h"' '#include "../console/keys.h"' \
  '#include "model/./../app/program.h"'; do
  rm -rf "$work/tree" && mkdir -p "$work/tree" && cp -R "$source/src" "$work/tree/src"
  printf '%s\n' "$planted" >>"$work/tree/src/model/escape.cpp"
  out=$(sh "$tests/layers.sh" "$work/tree") && fail "layers.sh took $planted"
  printf '%s\n' "$out" | grep -q "escape.cpp" || fail "layers.sh did not name the file for $planted: $out"
done
sh "$tests/layers.sh" "$source" >/dev/null || fail "layers.sh refuses the tree as it is"

# Calls: the model's archive given one object more that calls the console.
mkdir -p "$work/libs"
cp "$build"/libzandrel*.a "$work/libs/"
printf 'namespace zandrel { int readkey(); }\nint planted() { return zandrel::readkey(); }\n' >"$work/planted.cpp"
${CXX:-c++} -c -o "$work/planted.o" "$work/planted.cpp" || fail "cannot compile the planted call"
ar r "$work/libs/libzandrelmodel.a" "$work/planted.o" 2>/dev/null
out=$(sh "$tests/layerlinks.sh" "$work/libs") && fail "layerlinks.sh took a console call from the model"
printf '%s\n' "$out" | grep -q "model uses, from the console layer above it: zandrel::readkey()" ||
  fail "layerlinks.sh did not name the call: $out"
sh "$tests/layerlinks.sh" "$build" >/dev/null || fail "layerlinks.sh refuses the build as it is"
echo ok
