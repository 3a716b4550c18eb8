#!/usr/bin/env bash
# Prints the names of the modules in the one list,
# toolbox/private/kx_modules.txt, one a line; given a column (lapack or
# bit_exact), only those marked yes there.
#
#   scripts/list-modules.sh [lapack|bit_exact]
set -euo pipefail
list="$(cd "$(dirname "$0")/.." && pwd)/toolbox/private/kx_modules.txt"
case "${1:-}" in
  "") column=0 ;;
  lapack) column=3 ;;
  bit_exact) column=4 ;;
  *) echo "usage: $0 [lapack|bit_exact]" >&2; exit 2 ;;
esac
awk -v column="$column" '!/^#/ && NF && (column == 0 || $column == "yes") { print $1 }' "$list"
