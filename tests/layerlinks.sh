#!/bin/sh
# The layers at link time: each layer's archive may leave undefined only what
# the layers below it define (or the libraries outside the program). An
# include runs the wrong way only by its path; a declaration written by hand
# does not, so the archives' symbols are compared too.
# Usage: layerlinks.sh DIR, where DIR holds libzandrel<layer>.a for each layer.
set -u
dir=$1
layers="model console files screens editors app"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for layer in $layers; do
  a=$dir/libzandrel$layer.a
  [ -f "$a" ] || { echo "no $a"; exit 1; }
  # Mangled names, so that overloads stay apart.
  nm --defined-only "$a" 2>/dev/null | awk 'NF == 3 && $2 ~ /[TDBRVWui]/ {print $3}' | sort -u >"$work/$layer.defined"
  nm -u "$a" 2>/dev/null | awk '{print $NF}' | sort -u >"$work/$layer.undefined"
done
bad=0
above=""
for layer in $(echo $layers | tr ' ' '\n' | tac); do
  # What a layer above this one defines and this one does not.
  for upper in $above; do
    comm -12 "$work/$layer.undefined" "$work/$upper.defined" | comm -23 - "$work/$layer.defined" >"$work/cross"
    if [ -s "$work/cross" ]; then
      bad=1
      c++filt <"$work/cross" | sed "s|^|$layer uses, from the $upper layer above it: |"
    fi
  done
  above="$above $layer"
done
[ $bad -eq 0 ] && echo ok
exit $bad
