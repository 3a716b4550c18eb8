#!/usr/bin/env bash
# The shell command kxsdp on the plug-ins in the folder given, from a
# clone's layout (bin/, solver/, build/octave) and installed by
# scripts/install.sh into a prefix, run from another folder: its report,
# its solution files, an exit status per outcome, one line on standard
# error for each error, and a file name and an option value that would run
# code if they were spliced into a command or into Octave.
#
#   tests/command/run.sh PLUGINS OUTDIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
plugins="$(cd "$1" && pwd)"
rm -rf "$2"
mkdir -p "$2"
out="$(cd "$2" && pwd)"

clone="$out/clone"
mkdir -p "$clone/build" "$out/work"
cp -r "$root/bin" "$root/solver" "$clone/"
ln -s "$plugins" "$clone/build/octave"
"$root/scripts/install.sh" "$out/prefix" "$plugins"
small="$root/examples/kxsdp_small.dat-s"
optimum=6.747546895706428

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# expect STATUS PATTERN COMMAND ARGS...: runs in $out/work; the exit status
# must be STATUS; below 4, standard output must hold a line matching
# PATTERN and standard error nothing, at 4 the reverse: a single line
# "kxsdp...: ..." matching PATTERN on standard error. Leaves the output in
# $out/last.out and $out/last.err.
expect() {
  local want="$1" pattern="$2" got=0
  shift 2
  (cd "$out/work" && "$@") > "$out/last.out" 2> "$out/last.err" || got=$?
  local said="$out/last.out" quiet="$out/last.err"
  [ "$want" -lt 4 ] || { said="$out/last.err"; quiet="$out/last.out"; }
  if [ "$got" -ne "$want" ]; then
    fail "exit $got, not $want: ${*@Q}"
  elif ! grep -Eq -- "$pattern" "$said" || [ -s "$quiet" ]; then
    fail "${*@Q}: expected '$pattern' on one stream and nothing on the other"
  elif [ "$want" -eq 4 ] && { [ "$(wc -l < "$said")" -ne 1 ] || ! grep -q '^kxsdp' "$said"; }; then
    fail "${*@Q}: the error is not one line named kxsdp"
  fi
  cat "$out/last.out" "$out/last.err"
}

# near VALUE: VALUE is the example's optimum to 1e-5, relatively.
near() {
  awk -v v="$1" -v o="$optimum" 'BEGIN { d = v - o; exit !(d < 1e-5 * o && -d < 1e-5 * o) }'
}

echo "== from the clone, the solution as text"
expect 0 '^status +solved$' "$clone/bin/kxsdp" "$small" -o "$out/solution.txt"
near "$(awk '$1 == "objective" { print $2 }' "$out/last.out")" || fail "the report's objective is not $optimum"
# The example has 3 constraints and 9 + 2 + 4 entries of x.
mapfile -t solution < "$out/solution.txt"
[ "${#solution[@]}" -eq 22 ] && [ "${solution[0]}" = "status solved" ] && [ "${solution[2]}" = "y 3" ] \
  && [ "${solution[6]}" = "x 15" ] && near "${solution[1]#objective }" \
  || fail "solution.txt is not status, objective, y 3 and 3 numbers, x 15 and 15 numbers"

echo "== installed, through its link, from another folder, the solution as a MAT-file"
cp "$small" "$out/work/"
expect 0 '^status +solved$' "$out/prefix/bin/kxsdp" kxsdp_small.dat-s --output solution.mat --tol 1e-8
SOLUTION="$out/work/solution.mat" octave-cli --no-gui --no-window-system --quiet --no-history --norc --eval "
  s = load(getenv('SOLUTION'));
  exit(~(numel(s.x) == 15 && numel(s.y) == 3 && abs(s.info.objective - $optimum) < 1e-7 * $optimum))" \
  || fail "solution.mat does not hold x, y and the info of the optimum at tol 1e-8"

echo "== an exit status per outcome"
kxsdp="$clone/bin/kxsdp"
expect 1 '^status +primal_infeasible$' "$kxsdp" "$here/primal_infeasible.dat-s"
expect 2 '^status +dual_infeasible$' "$kxsdp" "$here/dual_infeasible.dat-s"
expect 3 '^status +max_iter$' "$kxsdp" "$small" --max-iter 2
expect 4 'cannot open' "$kxsdp" "$out/missing.dat-s"
expect 4 "unknown option 'no_such_option'" "$kxsdp" "$small" --no-such-option 1
expect 4 'needs a value' "$kxsdp" "$small" --tol
expect 4 'opts.method must be' "$kxsdp" "$small" --method "'); system('touch pwned'); ('"

echo "== a file name with a blank, quotes and a command substitution"
awkward="$out/work/it's a \"\$(touch pwned)\" \`touch pwned\`.dat-s"
cp "$small" "$awkward"
expect 0 '^status +solved$' "$kxsdp" "$awkward"
[ -z "$(find "$out" "$plugins" -name pwned)" ] || fail "a file name or an option value ran as code"

echo "== uninstalled"
"$root/scripts/install.sh" --remove "$out/prefix"
[ -z "$(find "$out/prefix" ! -type d)" ] || fail "scripts/install.sh --remove left files in $out/prefix"
exit $failed
