#!/usr/bin/env bash
# The LAPACK bridge refuses an archive that lacks the 64-bit routines, in the
# CMake build and in kx_make, with a message that says what the archive must
# define. Two stand-in archives: one whose routines carry the suffix _64_
# (the bridge would link with dsyevd_ and dsyevx_ undefined) and one with
# 32-bit integers (the bridge would link, and compute with wrapped sizes).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rule='must define dsyevd_, dsyevx_, dgemm_, dsymm_, dsyrk_, dsyr2k_, dtrsv_ and dtrsm_ under these plain names'
failed=0

expect_refusal() {  # what, log file; the command's status is in $status
  # CMake wraps its messages: the rule is matched across line breaks.
  if [[ $status -ne 0 ]] && tr -s ' \n' '  ' < "$2" | grep -q "$rule"; then
    echo "ok: $1 refused"
  else
    echo "FAIL: $1 was not refused with the archive rule (status $status):"
    cat "$2"
    failed=1
  fi
}

for kind in suffixed lapack32; do
  flag=""
  [[ $kind == suffixed ]] && flag="-DKX_SUFFIXED"
  c++ -std=c++17 -O2 -fPIC $flag -c "$root/tests/lapack_archive/lapack32.cpp" -o "$work/$kind.o"
  ar rcs "$work/lib$kind.a" "$work/$kind.o"

  status=0
  cmake -S "$root" -B "$work/cmake-$kind" -G Ninja -DKX_OCTAVE=OFF -DKX_TESTS=OFF -DKX_BENCH=OFF \
        -DKX_OPENBLAS64="$work/lib$kind.a" > "$work/cmake-$kind.log" 2>&1 || status=$?
  expect_refusal "CMake with the $kind archive" "$work/cmake-$kind.log"

  status=0
  KX_OPENBLAS64="$work/lib$kind.a" octave-cli --no-history --no-gui --no-window-system --quiet --eval "
    addpath('$root/toolbox');
    kx_make('kxspectral', 'outdir', '$work/kx_make-$kind')" > "$work/kx_make-$kind.log" 2>&1 || status=$?
  expect_refusal "kx_make with the $kind archive" "$work/kx_make-$kind.log"
done
exit $failed
