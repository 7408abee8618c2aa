#!/bin/sh
# Puts a fresh copy of the demo mission (demo.xwi and demo.brf) into DIR,
# making DIR if needed; the editor then opens it there as "demo":
#   demo/make-demo.sh DIR && cd DIR && zandrel demo
set -eu
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p -- "$1"
for f in demo.xwi demo.brf; do
  rm -f -- "$1/$f"
  cp -- "$here/$f" "$1/$f"
  chmod 644 -- "$1/$f"  # writable even when the checkout is not
done
