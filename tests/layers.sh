#!/bin/sh
# The layers, from the bottom: model, console, files, screens, editors, app.
# A source may include headers of its own layer and of those below it, by
# their folder's name; the build sees to the rest, but a relative include
# ("../") would slip past it, and so would a file of the lower layers that
# talks to the user through the console.
set -u
src=$1/src
layers="model console files screens editors app"
TMPDIR_LAYERS=$(mktemp)
trap 'rm -f "$TMPDIR_LAYERS"' EXIT
rank() { n=0; for l in $layers; do [ "$l" = "$1" ] && { echo $n; return; }; n=$((n + 1)); done; echo 99; }
for layer in $layers; do
  mine=$(rank "$layer")
  for f in "$src/$layer"/*; do
    grep -n '#include "' "$f" | while IFS= read -r line; do
      inc=$(printf '%s\n' "$line" | sed 's/.*#include "\([^"]*\)".*/\1/')
      case $inc in
        */*) ;;
        *) echo "$f: $inc: an include by the folder's name is expected"; echo x >>"$TMPDIR_LAYERS"; continue ;;
      esac
      # The path as the compiler resolves it: model/../console/keys.h is the
      # console's header, however it is spelled.
      norm=$(realpath -m -s --relative-to=/ "/$inc")
      if [ "$norm" != "$inc" ]; then
        echo "$f: includes $inc, which is $norm spelled another way"
        echo x >>"$TMPDIR_LAYERS"
      fi
      top=${norm%%/*}
      if [ "$top" = ".." ] || [ "$(rank "$top")" -gt "$mine" ]; then
        echo "$f: includes $inc, above the $layer layer"
        echo x >>"$TMPDIR_LAYERS"
      fi
    done
  done
done
# The files layer reads and writes; it asks and tells the user nothing.
if grep -nE '\b(readkey|readline|outwrite|conwrite|outprintf|errreport|getint)\(' "$src/files"/* "$src/model"/*; then
  echo "the files or model layer talks to the user"
  echo x >>"$TMPDIR_LAYERS"
fi
[ -s "$TMPDIR_LAYERS" ] && exit 1
echo ok
