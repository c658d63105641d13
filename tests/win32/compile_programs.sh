#!/bin/sh
# Compiles every source file of the program folders with a desktop Win32
# cross compiler against its own headers plus only the handheld-only headers
# (platform/include/handheld), so a program that includes a platform-internal
# header or uses a name the platform does not document fails here, with the
# file and its first error.
# Usage: compile_programs.sh SOURCE_DIR [PROGRAMS_DIR]: the program folders
# are looked for in PROGRAMS_DIR (SOURCE_DIR when not given). Exits 77 when
# the compiler is missing (ctest shows the test as skipped).
source=${1:?source folder}
root=${2:-$source}
compiler=${POCKET_WIN32_CXX:-x86_64-w64-mingw32-g++}
if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "skipped: $compiler is not installed (make deps installs g++-mingw-w64-x86-64)"
  exit 77
fi
handheld="$source/platform/include/handheld"
failures=$(mktemp)
trap 'rm -f "$failures"' EXIT
for folder in settings altools notification launchers outside; do
  [ -d "$root/$folder" ] || continue
  # A program's own headers may sit in any folder of its tree.
  includes=$(find "$root/$folder" -name '*.h' -exec dirname {} \; | sort -u | sed 's/^/-I/' | tr '\n' ' ')
  find "$root/$folder" -name '*.cpp' | sort | xargs -P 4 -I FILE sh -c '
    file=$1; shift
    if ! errors=$("$@" -I"$(dirname "$file")" "$file" 2>&1); then
      echo "${file#'"$root"'/}: $(printf "%s\n" "$errors" | grep -m1 "error")"
    fi' check FILE "$compiler" -std=c++20 -fsyntax-only -DUNICODE -D_UNICODE -I"$handheld" -include handheld.h \
      -I"$source/contracts" $includes >>"$failures"
done
sort "$failures"
[ ! -s "$failures" ]
