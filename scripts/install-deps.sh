#!/usr/bin/env bash
# Installs the Debian packages of one set, when any is missing:
#
#   scripts/install-deps.sh demo|test|bench
#
# Each command installs only what it runs: `make demo` the demo set, `make
# test` the demo and test sets, `make bench` the demo and bench sets. apt's
# output goes to a log file; the terminal gets one line per step. Runs as root
# on Debian 12 (or through sudo when available).
set -euo pipefail

# The build of the Octave plug-ins and the standalone host, and the demo: the
# compiler, the build tools, Octave with its headers (octave-dev; liboctave-dev
# is only a transitional name for it), and the threaded ILP64 OpenBLAS that
# the LAPACK bridge links statically.
demo=(
  g++ make cmake ninja-build
  octave octave-dev
  libopenblas64-pthread-dev
)

# `make test`: the unit tests (GoogleTest) and the micro-benchmarks that build
# with them (Google Benchmark), the sanitizer and fuzzer toolchain (clang and
# its runtimes), the export checks (binutils), the cross-build check's
# aarch64 compiler and emulator and its Windows compiler and Wine, the two
# system LAPACKs the eigen modules are tried on with NaN and Inf input (the
# reference one and the threaded OpenBLAS), and debootstrap for the Octave 9
# check's Debian 13 root (whose packages go into that root, not here).
test=(
  libgtest-dev libbenchmark-dev
  libblas3 liblapack3 libopenblas0-pthread
  clang libclang-rt-14-dev binutils
  g++-aarch64-linux-gnu qemu-user
  g++-mingw-w64-x86-64-posix wine64
  debootstrap
)

# `make bench`: the micro-benchmarks (Google Benchmark) and the peers they are
# measured against: NumPy and SciPy, and Octave's eig on Debian's threaded
# OpenBLAS and on the reference BLAS and LAPACK (each chosen per process
# through LD_LIBRARY_PATH; the system's alternatives stay as they are); for
# bench-theta the interior-point solver SDPA, GNU time (peak memory of each
# solve), and gnuplot with the font Octave's text renderer loads, for the
# plots; for bench-sdp the interior-point solvers CSDP (coinor-csdp), DSDP
# (dsdp, binary dsdp5) and CVXOPT.
bench=(
  libbenchmark-dev
  python3-numpy python3-scipy
  libopenblas0-pthread libblas3 liblapack3
  sdpa time gnuplot-nox fonts-freefont-otf
  coinor-csdp dsdp python3-cvxopt
)

usage() {
  echo "usage: $0 demo|test|bench" >&2
  exit 2
}
[ $# -eq 1 ] || usage
case $1 in
  demo) wanted=("${demo[@]}") ;;
  test) wanted=("${demo[@]}" "${test[@]}") ;;
  bench) wanted=("${demo[@]}" "${bench[@]}") ;;
  *) usage ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

log=$(mktemp "${TMPDIR:-/tmp}/kx-install-deps.XXXXXX.log")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Wait for another apt or dpkg instead of failing on its lock.
apt=($sudo apt-get -o DPkg::Lock::Timeout=600)

# step MESSAGE COMMAND...: runs COMMAND with its output in the log; on failure
# shows the log's last lines.
step() {
  echo "$1 (log: $log)"
  shift
  if ! "$@" >> "$log" 2>&1; then
    echo "install-deps: failed; the last lines of $log:" >&2
    tail -n 25 "$log" >&2
    exit 1
  fi
}

step "install-deps: updating the package lists" "${apt[@]}" update
step "install-deps: installing ${missing[*]}" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
