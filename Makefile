# The two commands of the README: `make demo` and `make test`. Both install
# what they need first (Debian packages), so they work on a fresh machine.
# `make check` is the quick loop while editing.

BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_CROSS ?= build-crosscheck
BUILD_OCTAVE9 ?= $(BUILD)/debian13
BUILD_HOST ?= build-host-lapack
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
CMAKE_ARGS ?= -DKX_WERROR=ON
run_suites  = ctest --output-on-failure -j $(JOBS) --test-dir

# Each command installs one set of packages (scripts/install-deps.sh) and
# builds only what it runs: `make demo` needs neither GoogleTest nor Google
# Benchmark, `make bench` no GoogleTest. Everything else takes the test set.
SET ?= test
demo memcheck install: SET = demo
bench bench-theta bench-sdp: SET = bench
parts_demo  = -DKX_TESTS=OFF -DKX_BENCH=OFF
parts_test  = -DKX_TESTS=ON -DKX_BENCH=ON
parts_bench = -DKX_TESTS=OFF -DKX_BENCH=ON

.PHONY: all deps build demo check test test-asan test-host-lapack fuzz crosscheck test-octave9 memcheck bench bench-theta bench-sdp dist install uninstall clean

all: build

deps:
	@scripts/install-deps.sh $(SET)

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) $(parts_$(SET))
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	octave-cli --no-gui --quiet --no-history --eval "addpath('$(BUILD)/octave'); addpath('solver'); addpath('examples'); kx_demo"

# While editing: the unit suite (with its pass through MATLAB's LAPACK
# linkage) and the Octave self-test on the plug-ins just built, in well
# under two minutes once built. `make test` is the full gate.
check: build
	$(run_suites) $(BUILD) -R '^(unit|unit_matlab_linkage|octave)$$'

test: build
	$(run_suites) $(BUILD)
	$(MAKE) test-host-lapack
	$(MAKE) test-asan
	$(MAKE) fuzz FUZZ_SECONDS=20
	$(MAKE) crosscheck
	$(MAKE) test-octave9

# The unit suite once more, every plug-in and the host built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja $(CMAKE_ARGS) -DKX_SANITIZE=ON -DKX_OCTAVE=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	$(run_suites) $(BUILD_ASAN)

# The suites once more with the eigen plug-ins on the LAPACK that Octave
# links (as Debian's alternatives select it) instead of the private bridge.
test-host-lapack: deps
	cmake -S . -B $(BUILD_HOST) -G Ninja $(CMAKE_ARGS) $(parts_test) -DKX_BENCH=OFF -DKX_LAPACK=host
	cmake --build $(BUILD_HOST) -j $(JOBS)
	$(run_suites) $(BUILD_HOST)

# Every module under libFuzzer for FUZZ_SECONDS (several modules at once),
# plug-ins and host instrumented with ASan and UBSan; `make test` runs a
# short pass.
fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -G Ninja $(CMAKE_ARGS) -DCMAKE_CXX_COMPILER=clang++ -DKX_FUZZ=ON \
	  -DKX_OCTAVE=OFF -DKX_TESTS=OFF -DKX_BENCH=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target kx_fuzz kx_fuzz_seeds
	FUZZ_SECONDS=$(FUZZ_SECONDS) tests/fuzz/run.sh $(BUILD_FUZZ)

# The same corpus of calls through g++ and clang++ builds, -O0 and -O3, the
# default target and -march=native, an aarch64 build under qemu-user and a
# Windows x64 build (MinGW-w64 DLLs) under Wine: every result compared bit
# for bit.
crosscheck: deps
	tests/crosscheck/run.sh $(BUILD_CROSS)

# Octave 9 and g++ 14 beside the host's Octave 7 and g++ 12: a Debian 13
# root in $(BUILD_OCTAVE9), made with debootstrap on the first run and kept,
# builds a copy of the tracked files with CMake and kx_make and runs the
# self-test there, in chroot. Needs root and Debian's archive.
test-octave9: deps
	scripts/test-octave9.sh $(BUILD_OCTAVE9)

# 10^5 calls of every module in one octave-cli process, resident set
# measured: no call may leave anything behind.
memcheck: build
	octave-cli --no-gui --quiet --no-history --eval "addpath('tests/memory'); exit(kx_rss_check('$(BUILD)/octave') > 0)"

# Every benchmark in one table: the standalone host's micro-benchmarks
# (kx_bench, Google Benchmark) and the Octave scripts of bench/.
bench: build
	@$(BUILD)/bench/kx_bench --benchmark_out=$(BUILD)/bench/kx_bench.json --benchmark_out_format=json \
	  > $(BUILD)/bench/kx_bench.log 2>&1
	@octave-cli --no-gui --no-window-system --quiet --no-history --eval "addpath('bench/harness', 'bench/modules'); kx_bench_all('$(BUILD)')"
	@$(bench_theta)
	@$(bench_sdp)

# Lovasz theta by theta_admm, kxsdp and SDPA, on Paley graphs up to q = 1009
# and SDPLIB's theta1-6, each solve capped in time and memory;
# bench/theta/bench_theta.m names the settings (KX_THETA_Q, KX_THETA_TIME,
# KX_THETA_MEMORY, ...). The full run takes more than half an hour, SDPA most
# of it.
bench_theta = octave-cli --no-gui --no-window-system --quiet --no-history --eval "addpath('bench/harness', 'bench/theta'); bench_theta('$(BUILD)')"
bench-theta: build
	@$(bench_theta)

# kxsdp beside SDPA, CSDP, DSDP and CVXOPT on SDPLIB, the DIMACS set and the
# Paley graphs' theta programs, each solve capped in time and memory: one
# table (build/bench/sdp_table.md) and a performance profile. Results are
# kept in build/bench/sdp/ and reused, so a long run can be resumed;
# bench/sdp/bench_sdp.m names the settings (KX_SDPLIB, KX_DIMACS, KX_SDP_ONLY,
# KX_SDP_SOLVERS, KX_SDP_TIME, ...). The full run takes hours.
bench_sdp = octave-cli --no-gui --no-window-system --quiet --no-history --eval "addpath('bench/harness', 'bench/sdp'); bench_sdp('$(BUILD)')"
bench-sdp: build
	@$(bench_sdp)

# The Octave package kx-<version>.tar.gz, made in $(BUILD)/; `pkg install`
# builds the plug-ins from it.
dist:
	scripts/make-dist.sh $(BUILD)

# The command kxsdp, the solver and the Octave plug-ins under
# $(DESTDIR)$(PREFIX): bin/kxsdp, and share/kx/, a folder to addpath
# (scripts/install.sh describes it).
install: build
	scripts/install.sh "$(DESTDIR)$(PREFIX)" "$(BUILD)/octave"

uninstall:
	scripts/install.sh --remove "$(DESTDIR)$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_CROSS) $(BUILD_HOST)
