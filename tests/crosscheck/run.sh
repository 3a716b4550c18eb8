#!/usr/bin/env bash
# The cross-build check: one corpus of calls of the bit-exact modules (those
# marked bit_exact in toolbox/private/kx_modules.txt), run by plug-ins built
# with g++ and clang++, at -O0 and -O3, for the default target,
# -march=native and the portable code alone (KX_PORTABLE: no SSE2 lanes),
# for aarch64 under qemu-user and for 64-bit Windows (MinGW-w64 DLLs) under
# Wine; the results of each pair are compared bit for bit.
#
#   tests/crosscheck/run.sh OUTDIR [x86]     (x86: only the x86-64 Linux builds)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "$1")
parts=${2:-all}
seed=20240607
per_module=1200
jobs=$(nproc)
mkdir -p "$out"

mapfile -t modules < <(scripts/list-modules.sh bit_exact)
targets=(kx_crosscheck)
for m in "${modules[@]}"; do targets+=("${m}_standalone"); done

# build NAME CMAKE_ARGS...: the runner and the bit-exact plug-ins of one configuration.
build() {
  local name=$1
  shift
  echo "building $name"
  cmake -S . -B "$out/$name" -G Ninja -DKX_OCTAVE=OFF -DKX_TESTS=OFF -DKX_BENCH=OFF -DKX_LAPACK=OFF \
    -DKX_WERROR=ON "$@" > "$out/$name.configure.log"
  cmake --build "$out/$name" -j "$jobs" --target "${targets[@]}" > "$out/$name.build.log"
}

# run NAME RUNNER [EMULATOR...]: the corpus through one configuration's plug-ins.
run() {
  local name=$1 runner=$2
  shift 2
  "$@" "$runner" run "$out/$name/standalone" "$out/corpus.txt" "$out/$name.results"
}

# Wine keeps its Windows folders and registry (its prefix) in the Windows
# build folder. Creating it is Wine's slow first start: done once per build
# folder, while the Linux configurations build.
wine=/usr/lib/wine/wine64
export WINEPREFIX=$out/windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$parts" != x86 ] && [ ! -e "$WINEPREFIX/kx-ready" ]; then
  mkdir -p "$WINEPREFIX"
  ("$wine" wineboot --init > "$out/windows.wineboot.log" 2>&1 && touch "$WINEPREFIX/kx-ready") &
  wineboot=$!
fi

build gcc-O2 -DCMAKE_CXX_COMPILER=g++ -DKX_OPT=-O2
build gcc-O0 -DCMAKE_CXX_COMPILER=g++ -DKX_OPT=-O0
build gcc-O3 -DCMAKE_CXX_COMPILER=g++ -DKX_OPT=-O3
build gcc-native -DCMAKE_CXX_COMPILER=g++ "-DKX_OPT=-O2 -march=native"
build gcc-portable -DCMAKE_CXX_COMPILER=g++ -DKX_OPT=-O2 -DKX_PORTABLE=ON
build clang-O2 -DCMAKE_CXX_COMPILER=clang++ -DKX_OPT=-O2
"$out/gcc-O2/tests/crosscheck/kx_crosscheck" generate $seed $per_module "$out/corpus.txt" "${modules[@]}"
for name in gcc-O2 gcc-O0 gcc-O3 gcc-native gcc-portable clang-O2; do
  run "$name" "$out/$name/tests/crosscheck/kx_crosscheck"
done

pairs=("gcc-O2 clang-O2" "gcc-O0 gcc-O3" "gcc-O2 gcc-native" "gcc-O2 gcc-portable")
if [ "$parts" != x86 ]; then
  build aarch64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DKX_OPT=-O2
  run aarch64 "$out/aarch64/tests/crosscheck/kx_crosscheck" qemu-aarch64 -L /usr/aarch64-linux-gnu
  pairs+=("gcc-O2 aarch64")

  # The LAPACK modules are built too, linked as for MATLAB on Windows, but
  # not run: no 64-bit-integer LAPACK for Windows is at hand.
  for m in $(scripts/list-modules.sh lapack); do targets+=("${m}_standalone"); done
  build windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/x86_64-w64-mingw32.cmake" -DKX_OPT=-O2 -DKX_LAPACK=ON
  tests/check_exports.sh "$out/windows/standalone" x86_64-w64-mingw32-objdump
  [ -z "${wineboot:-}" ] || wait "$wineboot" || { echo "Wine's first start failed:"; cat "$out/windows.wineboot.log"; exit 1; }
  run windows "$out/windows/bin/kx_crosscheck.exe" "$wine"
  pairs+=("gcc-O2 windows")
fi

status=0
for p in "${pairs[@]}"; do
  read -r a b <<< "$p"
  echo "$a vs $b:"
  "$out/gcc-O2/tests/crosscheck/kx_crosscheck" compare "$out/$a.results" "$out/$b.results" || status=1
done
exit $status
