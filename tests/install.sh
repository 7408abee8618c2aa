#!/bin/sh
# cmake --install puts the editor into bin and its manual page into man1.
set -eu
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/zandrel" ] || { echo "no bin/zandrel"; exit 1; }
man=$(find "$prefix" -path '*man1/zandrel.1' | head -n 1)
[ -n "$man" ] || { echo "no man1/zandrel.1"; exit 1; }
[ "$("$prefix/bin/zandrel" --version)" = "zandrel $version" ] || { echo "installed binary does not run"; exit 1; }
grep -q "\"zandrel $version\"" "$man" || { echo "the manual page is not of $version"; exit 1; }
echo ok
