#!/usr/bin/env bash
# Fuzzes every module of toolbox/private/kx_modules.txt (or those named),
# several at once, each from the seed corpus plus what earlier runs in
# BUILD_FUZZ found. Prints the executions of each module and exits non-zero
# when any input broke a promise; the input is kept in
# BUILD_FUZZ/fuzz/artifacts/<module>/.
#
#   FUZZ_SECONDS=60 tests/fuzz/run.sh BUILD_FUZZ [module...]
#   FUZZ_RUNS=1000000 tests/fuzz/run.sh BUILD_FUZZ [module...]   (a count of executions instead)
set -euo pipefail
build=$(cd "$1" && pwd)
shift
modules=("$@")
if [ ${#modules[@]} -eq 0 ]; then
  mapfile -t modules < <("$(dirname "$0")/../../scripts/list-modules.sh")
fi
work=$build/fuzz
"$build/tests/fuzz/kx_fuzz_seeds" "$work/seeds"

if [ -n "${FUZZ_RUNS:-}" ]; then
  limit=(-runs="$FUZZ_RUNS")
else
  limit=(-max_total_time="${FUZZ_SECONDS:-60}")
fi

fuzz_one() {
  local m=$1
  mkdir -p "$work/corpus/$m" "$work/artifacts/$m" "$work/seeds/$m"
  if KX_NUM_THREADS=1 KX_FUZZ_MODULE=$m "$build/tests/fuzz/kx_fuzz" "${limit[@]}" -max_len=2048 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/$m/" \
      "$work/corpus/$m" "$work/seeds/$m" > "$work/$m.log" 2>&1; then
    echo "$m: $(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$m.log") executions, no fault"
  else
    echo "$m: FAULT, see $work/$m.log"
    return 1
  fi
}
export -f fuzz_one
export build work
export limit_args="${limit[*]}"

status=0
printf '%s\n' "${modules[@]}" |
  xargs -P "$(nproc)" -I{} bash -c 'limit=($limit_args); fuzz_one {}' || status=1
exit $status
