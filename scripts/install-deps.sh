#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when
# any is missing. Runs as root on Debian 12 (or through sudo when available).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev binutils make
  g++-aarch64-linux-gnu qemu-user
  libgtest-dev libbenchmark-dev
  octave liboctave-dev
  libopenblas64-serial-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
