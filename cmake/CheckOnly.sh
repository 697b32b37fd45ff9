#!/bin/sh
# Compiler launcher of the sources that are only checked (SUITE_BENCH_CHECK_ONLY): runs the
# compile command it is given with -fsyntax-only, which still writes the dependency file, then
# leaves an empty object file for the build tool to find.
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only || exit
[ -n "$out" ] && : >"$out"
