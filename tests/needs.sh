#!/bin/sh
# What scripts/run and scripts/test do when the build needs a package that is
# missing, with apt-get, sudo and id played by stand-ins that only note how
# they were called (no package is ever installed here): exactly the missing
# packages, said first, with no question asked; through sudo when not root;
# one try only; and where there is no apt-get or no way to root, the packages
# named and status 1.
set -u
top=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; echo "--- said:"; cat "$tmp/said"; echo "--- calls:"; cat "$tmp/calls"; exit 1; }

bin=$tmp/bin
mkdir "$bin"
# The tools scripts/needs uses, and nothing else: no real apt-get is found.
for tool in sh env cat printf mktemp rm awk; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
standin() { # NAME BODY: a stand-in on the PATH
  printf '#!/bin/sh\n%s\n' "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
aptget() { # EXIT-STATUS-OF-INSTALL
  standin apt-get "echo \"apt-get \${DEBIAN_FRONTEND:-asks} \$*\" >>'$tmp/calls'
case \$1 in install) exit $1 ;; esac"
}

# scenario UID: source scripts/needs, ask for the packages in $missing (and
# cmake, which is there), install; the status, what was said, the calls.
scenario() {
  standin id "echo $1"
  : >"$tmp/calls"
  (
    PATH=$bin
    . "$top/scripts/needs"
    need cmake "configures the build" true
    for p in $missing; do need "$p" "for the $p test" false; done
    installneeds
    echo "installed=$installed"
  ) >"$tmp/said" 2>&1
  echo $?
}

# Nothing missing: nothing said, nothing called.
aptget 0
missing=""
[ "$(scenario 0)" = 0 ] || fail "nothing missing: not status 0"
[ "$(cat "$tmp/said")" = "installed=" ] || fail "nothing missing: something said"
[ -s "$tmp/calls" ] && fail "nothing missing: apt-get called"

# As root: the two missing packages, said with their reasons, then installed
# without a question.
missing="libfoo-dev barcode"
[ "$(scenario 0)" = 0 ] || fail "as root: not status 0"
grep -q "libfoo-dev  *for the libfoo-dev test" "$tmp/said" || fail "as root: libfoo-dev not said"
grep -q "barcode  *for the barcode test" "$tmp/said" || fail "as root: barcode not said"
grep -q "cmake" "$tmp/said" && fail "as root: cmake, which is there, said"
grep -q "^installed=1$" "$tmp/said" || fail "as root: no note that something was installed"
printf 'apt-get noninteractive update -q\napt-get noninteractive install -y -q libfoo-dev barcode\n' |
  cmp -s - "$tmp/calls" || fail "as root: not the calls expected"

# Not root, with sudo: the same through sudo.
standin sudo "echo sudo >>'$tmp/calls'; exec \"\$@\""
[ "$(scenario 1000)" = 0 ] || fail "with sudo: not status 0"
grep -q "sudo apt-get install libfoo-dev barcode" "$tmp/said" || fail "with sudo: the command not said"
[ "$(grep -c '^sudo$' "$tmp/calls")" = 2 ] || fail "with sudo: apt-get not run through sudo"
grep -q "noninteractive install -y -q libfoo-dev barcode" "$tmp/calls" || fail "with sudo: no install"

# Not root, no sudo: told what to install, nothing run.
rm "$bin/sudo"
[ "$(scenario 1000)" = 1 ] || fail "without sudo: not status 1"
grep -q "As root: apt-get install libfoo-dev barcode" "$tmp/said" || fail "without sudo: not told"
[ -s "$tmp/calls" ] && fail "without sudo: apt-get called"

# The install fails (no network): one try, the packages named, status 1.
aptget 100
[ "$(scenario 0)" = 1 ] || fail "failed install: not status 1"
[ "$(grep -c install "$tmp/calls")" = 1 ] || fail "failed install: tried again"
grep -q "install failed; these packages are needed: libfoo-dev barcode" "$tmp/said" ||
  fail "failed install: the packages not named"

# No apt-get: the packages named, status 1.
rm "$bin/apt-get"
[ "$(scenario 0)" = 1 ] || fail "no apt-get: not status 1"
grep -q "libfoo-dev  *for the libfoo-dev test" "$tmp/said" || fail "no apt-get: libfoo-dev not named"
grep -q "package manager" "$tmp/said" || fail "no apt-get: not told to install"

# The build's output: CMake's lines that build something, nothing else, and
# its status; a build with nothing to do says nothing.
build() { # STATUS LINES: a build tool that writes LINES and ends with STATUS
  standin cmake "printf '%s\n' \"$2\"; exit $1"
  (
    PATH=$bin
    . "$top/scripts/needs"
    buildquietly "$tmp/build" --target zandrel
  ) >"$tmp/said" 2>&1
  echo $?
}
: >"$tmp/calls"
uptodate='Consolidate compiler generated dependencies of target zandrelmodel
[ 40%] Built target zandrelmodel
[100%] Built target zandrel'
[ "$(build 0 "$uptodate")" = 0 ] || fail "up to date: not status 0"
[ -s "$tmp/said" ] && fail "up to date: something said"
building='-- Configuring done
[  5%] Building CXX object CMakeFiles/zandrelmodel.dir/src/model/arrival.cpp.o
[ 40%] Built target zandrelmodel
[ 90%] Linking CXX executable zandrel
[3/9] Building CXX object CMakeFiles/zandrel.dir/src/app/main.cpp.o'
[ "$(build 2 "$building")" = 2 ] || fail "a failed build: not its status"
printf '%s\n' "[  5%] Building CXX object CMakeFiles/zandrelmodel.dir/src/model/arrival.cpp.o" \
  "[ 90%] Linking CXX executable zandrel" "[3/9] Building CXX object CMakeFiles/zandrel.dir/src/app/main.cpp.o" |
  cmp -s - "$tmp/said" || fail "building: not the progress lines alone"
echo ok
