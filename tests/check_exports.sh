#!/usr/bin/env bash
# Every plug-in in the folder exports mexFunction alone, under version node MEX.
set -euo pipefail
dir=$1
status=0
count=0
for f in "$dir"/*.mex; do
  [ -e "$f" ] || continue
  count=$((count + 1))
  # Defined dynamic symbols as "version name": the version node itself and mexFunction.
  exports=$(objdump -T "$f" | grep -E '^[0-9a-f]+ ' | grep -v '\*UND\*' | awk '{print $(NF-1), $NF}' | sort | tr '\n' ' ')
  if [ "$exports" != "MEX MEX MEX mexFunction " ]; then
    echo "FAIL $f exports: $exports"
    status=1
  fi
done
[ "$count" -gt 0 ] || { echo "no plug-ins in $dir"; exit 1; }
echo "$count plug-ins checked"
exit $status
