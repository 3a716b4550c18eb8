#!/usr/bin/env bash
# Runs the README's flows for building from inside the host, exactly as
# written: every ```matlab block whose first line is `cd kx/toolbox`. Each runs
# in one octave-cli process started in toolbox/ of its own fresh copy of the
# sources (so the source tree gets no plug-ins) and must end its self-test
# with "N passed, 0 failed". The flows run at once.
#
#   scripts/test-readme-flows.sh OUTDIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
rm -rf "$out"
mkdir -p "$out"

# Each flow's lines after its `cd kx/toolbox`, into flow<N>.m.
awk -v out="$out" '
  /^```matlab$/ { block = 1; first = 1; next }
  block && /^```$/ { block = 0; keep = 0; next }
  block && first { first = 0; keep = ($1 == "cd" && $2 == "kx/toolbox"); if (keep) file = out "/flow" ++n ".m"; next }
  keep { print > file }
' "$root/README.md"

pids=()
names=()
for flow in "$out"/flow*.m; do
  name="$(basename "$flow" .m)"
  copy="$out/$name/kx"
  mkdir -p "$copy"
  cp -r "$root"/{cmake,examples,host,kernels,newton,solver,split,toolbox} "$copy/"
  rm -f "$copy"/toolbox/*.mex "$copy/toolbox/libkxlapack64.so"
  (cd "$copy/toolbox" && octave-cli --no-gui --no-window-system --quiet --no-history --eval "$(cat "$flow")") \
    > "$out/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "no flow starting with 'cd kx/toolbox' in README.md" >&2; exit 1; }

failed=0
for k in "${!pids[@]}"; do
  name="${names[$k]}"
  steps="$(sed 's/ *%.*//' "$out/$name.m" | paste -sd ';' | sed 's/;/; /g')"
  if wait "${pids[$k]}" && grep -Eq '^[0-9]+ passed, 0 failed$' "$out/$name.log"; then
    echo "$name ($steps): $(grep -E '^[0-9]+ passed' "$out/$name.log")"
  else
    echo "$name ($steps) FAILED, its log's last lines:"
    tail -n 20 "$out/$name.log"
    failed=1
  fi
done
exit $failed
