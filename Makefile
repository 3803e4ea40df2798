# The two commands of the README. Everything else goes through CMake presets.
JOBS ?= $(shell nproc)

.PHONY: play test build deps clean bench soak soak-asan fuzz balance
# Seconds each fuzz target runs (make fuzz FUZZ_SECONDS=10 for a short look).
FUZZ_SECONDS ?= 60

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

# 100 runs of the bot on one profile, each killed at a random moment; the store must survive.
soak: build
	python3 scripts/soak --exe build/release/korvex --runs 100

# The sanitizer soak: the ASan/UBSan build plays 50 levels with the bot on a fresh profile;
# any sanitizer report fails it. Kept out of `make test`, which runs the ASan suite already.
SOAK_SEED ?= 1
soak-asan: deps
	test -f build/asan/build.ninja || cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target korvex
	python3 scripts/soak-asan --exe build/asan/korvex --levels 50 --seed $(SOAK_SEED)

# The balance report: the bot plays 100 levels on each of seeds 1 to 5, each on a fresh save;
# build/balance/balance.csv holds one row per level played, build/balance/balance.svg the plot.
balance: build
	rm -rf build/balance
	./build/release/korvex --headless --bot --levels 100 --seed 1 --seeds 5 --report build/balance > /dev/null

# The libFuzzer targets (clang, ASan, UBSan), FUZZ_SECONDS each from the seed corpus.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
