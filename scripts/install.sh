#!/usr/bin/env bash
# Installs the command kxsdp with the solver and the Octave plug-ins under a
# prefix, or removes them (make install and make uninstall):
#
#   scripts/install.sh PREFIX PLUGINS     PLUGINS: the built folder, build/octave
#   scripts/install.sh --remove PREFIX
#
# PREFIX/share/kx/ is one folder to addpath, laid out as kx_make('outdir', D)
# lays out D: the plug-ins beside their help files and the LAPACK bridge
# they find through $ORIGIN, kx_selftest, the solver, and every private
# function (the self-test's checks, the solver's parts) in private/. Its
# bin/ holds the command and its m-code; PREFIX/bin/kxsdp is a relative link
# to it, so a staged tree (DESTDIR) works once moved into place.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  echo "usage: $0 PREFIX PLUGINS | $0 --remove PREFIX" >&2
  exit 2
}
[ $# -eq 2 ] || usage
if [ "$1" = --remove ]; then
  rm -rf "$2/share/kx"
  rm -f "$2/bin/kxsdp"
  exit 0
fi
prefix="$1"
plugins="$2"
[ -f "$plugins/kxfrobenius.mex" ] || { echo "$0: no plug-ins in $plugins; run make build" >&2; exit 1; }

share="$prefix/share/kx"
install -d "$share/private" "$share/bin/private" "$prefix/bin"
shopt -s nullglob
binaries=("$plugins"/*.mex "$plugins"/*.so)
install -m 755 "${binaries[@]}" "$share/"
install -m 644 "$plugins"/*.m "$root/toolbox/kx_selftest.m" "$root"/solver/*.m "$share/"
# toolbox/private holds what the help files call (the build's private/ is a
# copy of it) and the self-test's checks.
install -m 644 "$root"/toolbox/private/* "$root"/solver/private/*.m "$share/private/"
install -m 755 "$root/bin/kxsdp" "$share/bin/"
install -m 644 "$root"/bin/*.m "$share/bin/"
install -m 644 "$root"/bin/private/*.m "$share/bin/private/"
ln -sfn ../share/kx/bin/kxsdp "$prefix/bin/kxsdp"
