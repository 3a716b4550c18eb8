# The two commands of the README: `make demo` and `make test`. Both install
# what they need first (Debian packages), so they work on a fresh machine.

BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?= -DKX_WERROR=ON

.PHONY: all deps build demo test test-asan dist clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	octave-cli --no-gui --quiet --eval "addpath('$(BUILD)/octave'); addpath('examples'); kx_demo"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

# The unit suite once more, every plug-in and the host built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja $(CMAKE_ARGS) -DKX_SANITIZE=ON -DKX_OCTAVE=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS)

# The Octave package kx-<version>.tar.gz, made in $(BUILD)/; `pkg install`
# builds the plug-ins from it.
dist:
	scripts/make-dist.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
