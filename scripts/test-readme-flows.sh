#!/usr/bin/env bash
# Runs the flows that the README and docs/*.md show, exactly as written:
# every ```matlab block whose first line is `cd kx/toolbox` or
# `addpath build/octave`. Each runs in one octave-cli process in its own
# fresh copy of the sources (so the source tree gets no plug-ins), and the
# flows run at once:
# - `cd kx/toolbox` flows build from inside the host, in toolbox/ of the
#   copy, and must end their self-test with "N passed, 0 failed";
# - `addpath build/octave` flows use plug-ins built already, from the copy's
#   root, where build/octave is PLUGINS; they must end without an error.
#
#   scripts/test-readme-flows.sh OUTDIR [PLUGINS]
#
# PLUGINS defaults to the folder octave beside OUTDIR, where ctest, which
# passes an OUTDIR inside the build folder, finds the build's plug-ins.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$1"
mkdir -p "$1"
out="$(cd "$1" && pwd)"
plugins="$(cd "${2:-$out/../octave}" && pwd)"

# Each flow into toolbox<N>.m (its lines after the `cd`) or build<N>.m (all
# of them), below a comment that names the page it comes from.
awk -v out="$out" '
  FNR == 1 { block = 0; keep = 0 }
  /^```matlab$/ { block = 1; first = 1; next }
  block && /^```$/ { block = 0; keep = 0; next }
  block && first {
    first = 0
    kind = ($1 == "cd" && $2 == "kx/toolbox") ? "toolbox" : ($1 == "addpath" && $2 == "build/octave") ? "build" : ""
    keep = kind != ""
    if (keep) { n++; file = out "/" kind n ".m"; print "% " FILENAME > file }
    if (kind != "build") next
  }
  keep { print > file }
' "$root/README.md" "$root"/docs/*.md

pids=()
names=()
for flow in "$out"/*.m; do
  name="$(basename "$flow" .m)"
  copy="$out/$name/kx"
  mkdir -p "$copy"
  cp -r "$root"/{cmake,examples,host,kernels,newton,solver,split,toolbox} "$copy/"
  rm -f "$copy"/toolbox/*.mex "$copy/toolbox/libkxlapack64.so"
  if [[ $name == build* ]]; then
    dir="$copy"
    mkdir -p "$copy/build"
    ln -s "$plugins" "$copy/build/octave"
  else
    dir="$copy/toolbox"
  fi
  (cd "$dir" && octave-cli --no-gui --no-window-system --quiet --no-history --eval "$(cat "$flow")") \
    > "$out/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "no flow starting with 'cd kx/toolbox' or 'addpath build/octave'" >&2; exit 1; }

failed=0
for k in "${!pids[@]}"; do
  name="${names[$k]}"
  page="$(head -n 1 "$out/$name.m" | sed "s|^% $root/||")"
  steps="$(tail -n +2 "$out/$name.m" | awk '{ sub(/ *%.*/, ""); sub(/;? *$/, "") } NF { printf "%s%s", (k++ ? "; " : ""), $0 }')"
  if wait "${pids[$k]}" && { [[ $name == build* ]] || grep -Eq '^[0-9]+ passed, 0 failed$' "$out/$name.log"; }; then
    result="$(grep -E '^[0-9]+ passed' "$out/$name.log" || echo 'no error')"
    echo "$page, $name ($steps): $result"
  else
    echo "$page, $name ($steps) FAILED, its log's last lines:"
    tail -n 20 "$out/$name.log"
    failed=1
  fi
done
exit $failed
