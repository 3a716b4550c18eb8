#!/usr/bin/env bash
# Makes the Octave package kx-<version>.tar.gz in the folder given (default
# build/) and prints its path. The layout is Octave's:
#   DESCRIPTION, COPYING
#   inst/  empty until pkg install builds into it
#   src/   the module sources, the toolbox (help files, kx_make, kx_selftest
#          and its checks), the solver, and a Makefile in which kx_make
#          builds the plug-ins and the LAPACK bridge into inst/ and copies
#          the rest of the toolbox and the solver there
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build}"
version="$(sed -n 's/^Version: *//p' "$root/package/DESCRIPTION")"
name="kx-$version"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
pkg="$stage/$name"
mkdir -p "$pkg/inst" "$pkg/src/toolbox" "$pkg/src/host" "$pkg/src/cmake"

cp "$root/package/DESCRIPTION" "$root/COPYING" "$pkg/"
cp "$root/package/Makefile" "$pkg/src/"
cp "$root"/toolbox/*.m "$pkg/src/toolbox/"
cp -r "$root/toolbox/private" "$pkg/src/toolbox/"
cp "$root"/host/*.h "$pkg/src/host/"
cp -r "$root/host/lapack64" "$pkg/src/host/"
cp -r "$root/kernels" "$root/newton" "$root/split" "$root/solver" "$pkg/src/"
cp "$root/cmake/mex.map" "$pkg/src/cmake/"

mkdir -p "$out"
tar -C "$stage" -czf "$out/$name.tar.gz" "$name"
echo "$out/$name.tar.gz"
