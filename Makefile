# Short commands for a fresh machine.  `make demo` sets up, builds and runs
# Brindlemoor on the bundled sample; `make check` sets up and runs every test,
# as CI does (optimised, sanitised, fuzz smoke).
BUILD ?= build
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: setup build demo check include-graph test check-asan fuzz-smoke fuzz bench install clean

setup:
	@scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@scripts/demo.sh $(BUILD)

# Everything CI runs: the include graph between the layers, the optimised
# tests, the same tests under ASan and UBSan, and a short run of every fuzzer.
check: include-graph test check-asan fuzz-smoke

include-graph:
	scripts/include_graph.py

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz-smoke: setup
	scripts/fuzz-smoke.sh

# Every fuzzer for FUZZ_SECONDS each (default 20 minutes), one after another.
FUZZ_SECONDS ?= 1200
fuzz: setup
	scripts/fuzz.sh $(FUZZ_SECONDS)

check-asan: setup
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLEMOOR_SANITIZE=ON >/dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

# Installs the program, its display plugin, desktop entry, icons and man page.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	bench/run.sh $(BUILD)

clean:
	rm -rf build build-asan
