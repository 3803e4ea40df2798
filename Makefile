# The two commands of the README. Everything else goes through CMake presets.
JOBS ?= $(shell nproc)

.PHONY: play test build deps clean bench

deps:
	bash scripts/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build
	./build/release/korvex

test: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	for b in build/release/bench/bench_*; do $$b; done

clean:
	rm -rf build
