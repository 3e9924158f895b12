# Front end over the CMake presets. `make run` builds and starts the program,
# `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# WERROR=ON (as CI sets it) turns every compiler warning into an error.
WERROR ?= OFF
CONFIGURE = -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)

.PHONY: run build test test-asan fuzz bench install clean

run: build
	./build/default/spinta

build:
	cmake --preset default $(CONFIGURE)
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

test-asan:
	cmake --preset asan $(CONFIGURE)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Runs the layer-file fuzzer for FUZZ_SECONDS, starting from the kept corpus.
FUZZ_SECONDS ?= 60
fuzz:
	cmake --preset fuzz $(CONFIGURE)
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_file_strati
	rm -rf build/fuzz/nuovi && mkdir -p build/fuzz/nuovi
	./build/fuzz/tests/fuzz/fuzz_file_strati -max_total_time=$(FUZZ_SECONDS) \
	  -timeout=10 -rss_limit_mb=2048 build/fuzz/nuovi tests/fuzz/corpus

bench:
	cmake --preset bench $(CONFIGURE)
	cmake --build --preset bench -j $(JOBS)
	./build/bench/bench/spinta_bench
	./build/bench/bench/spinta_sessione build/bench/spinta

install: build
	cmake --install build/default --prefix $(PREFIX)

clean:
	rm -rf build
