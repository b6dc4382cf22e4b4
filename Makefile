# make run  — install what is missing, build, start the game in a window
# make test — install what is missing, build with warnings as errors, run every test,
#             then the same tests in an address + undefined-behaviour sanitizer build
# make package — throng_<version>_<arch>.deb in build/; make package-check validates, installs, plays and removes it
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
FUZZ_SECONDS ?= 30
# 0: a new seed each run (longer hunts); the test command fixes it so every machine walks one path.
FUZZ_SEED ?= 0

.PHONY: run test deps build build-asan bench format clean fuzz tsan soak package package-check

deps:
	@bash tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTHRONG_WERROR=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/throng

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTHRONG_WERROR=ON -DTHRONG_SANITIZE=ON \
	  -DTHRONG_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test: build build-asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE window
	# The GL driver keeps allocations for the life of the process; leaks are checked in our own code above.
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L window
	$(MAKE) --no-print-directory package-check
	$(MAKE) --no-print-directory fuzz FUZZ_SEED=1

# throng_<version>_<arch>.deb in $(BUILD), from the release build.
package: build
	rm -f $(BUILD)/throng_*.deb
	cd $(BUILD) && cpack -G DEB

# Validates the package, installs it, plays the installed game and removes it again.
package-check: package
	bash tools/package-check.sh $(BUILD)

# libFuzzer targets in their own clang build; each runs FUZZ_SECONDS from the seed corpus.
fuzz: deps
	@if command -v clang++ >/dev/null 2>&1; then \
	  [ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHRONG_FUZZ=ON -DTHRONG_BUILD_TESTS=OFF -DTHRONG_BUILD_BENCH=OFF; \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets && \
	  bash tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_SEED); \
	else echo "clang++ is missing: the fuzz targets are skipped"; fi

# The game under the thread sanitizer, two whole headless matches.
$(TSAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHRONG_TSAN=ON \
	  -DTHRONG_BUILD_TESTS=OFF -DTHRONG_BUILD_BENCH=OFF

tsan: deps $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target throng
	rm -rf $(TSAN_BUILD)/run-data
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tools/tsan.supp ./$(TSAN_BUILD)/throng --headless --autoplay --matches 2 \
	  --seed 11 --data-dir $(TSAN_BUILD)/run-data --report -

# Thirty matches in one process; the resident memory after each must level off.
soak: build
	bash tools/soak.sh ./$(BUILD)/throng 30

bench: build
	./$(BUILD)/bench/throng_bench

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD)
