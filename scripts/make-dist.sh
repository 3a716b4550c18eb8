#!/usr/bin/env bash
# Makes the Octave package kx-<version>.tar.gz in the folder given (default
# build/) and prints its path. The layout is Octave's:
#   DESCRIPTION, COPYING
#   inst/  the self-test and its checks, installed as they are
#   src/   the module sources, the toolbox's build script and help files, and
#          a Makefile that builds the plug-ins and the LAPACK bridge into inst/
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
# Help files are named after their modules (kx<letter>...); the scripts are kx_<word>.m.
cp "$root"/toolbox/kx[a-z]*.m "$root/toolbox/kx_make.m" "$pkg/src/toolbox/"
cp "$root"/host/*.h "$pkg/src/host/"
cp -r "$root/host/lapack64" "$pkg/src/host/"
cp -r "$root/kernels" "$root/newton" "$root/split" "$pkg/src/"
cp "$root/cmake/mex.map" "$pkg/src/cmake/"
cp "$root/toolbox/kx_selftest.m" "$pkg/inst/"
cp -r "$root/toolbox/private" "$pkg/inst/"

mkdir -p "$out"
tar -C "$stage" -czf "$out/$name.tar.gz" "$name"
echo "$out/$name.tar.gz"
