# Wraps CMake: Ninja, folder build/, RelWithDebInfo.
SHELL := /bin/bash
BUILD_DIR  ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
# Unit (unity) builds: each target's files compiled sixteen at a time as one, which halves a
# build from scratch (every target also compiles as one whole unit, so any grouping works);
# UNITY=OFF builds file by file, quicker after a small change.
UNITY      ?= ON
PREFIX     ?= /usr/local

ASAN_DIR   ?= build-asan
TSAN_DIR   ?= build-tsan
# The tests whose code runs on more than one thread without Qt: a search stopped from another
# thread, the prepared search's preparation on two threads, the work on worker threads and scenario
# batches on several threads.
TSAN_TESTS := search_progress_test prepared_search_test background_work_test
# Left out there: the prepared search's exactness on large maps, the longest of ThreadSanitizer's tests;
# its threads are the preparation's, which PreparationOnThreads covers, and its costs are checked
# in the other two runs.
TSAN_SKIP  := PreparedSearchOnLargeMaps.*
FUZZ_DIR   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS    ?= 20000
FUZZERS    := fuzz_keyfile fuzz_mapfile fuzz_search fuzz_import
SOAK_EVENTS ?= 100000
SOAK_SEED   ?= 1
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build test run bench clean test-sanitize sanitize-configure test-tsan soak fuzz fuzz-smoke fuzz-build install deb

all: build

deps:
	@bash scripts/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_UNITY_BUILD=$(UNITY) -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The information line's Chinese labels need a CJK font.
run: build
	@bash scripts/ensure-deps.sh fonts-wqy-microhei
	@if [ -x $(BUILD_DIR)/kestrow ]; then exec $(BUILD_DIR)/kestrow; \
	 else echo "built; the window ($(BUILD_DIR)/kestrow) is not part of this build yet"; fi

# The programs, the desktop entry, the icons and the man page under PREFIX; DESTDIR is honoured.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# $(BUILD_DIR)/kestrow_<version>_<arch>.deb; dpkg-shlibdeps (dpkg-dev) and file work out its dependencies.
deb: build
	@bash scripts/ensure-deps.sh dpkg-dev file
	@cd $(BUILD_DIR) && cpack -G DEB

bench: build
	@for b in $(BUILD_DIR)/bench/*; do [ -x "$$b" ] && "$$b"; done; true

# -O1 and no debugging information (-g0): the sanitizers' reports still name the functions, from
# the symbol table, and the build takes a fraction of the time full debugging information would.
sanitize-configure: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROW_SANITIZE=ON -DCMAKE_UNITY_BUILD=$(UNITY) -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g0 -DNDEBUG" -DKESTROW_BUILD_BENCH=OFF >/dev/null

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
# CTest starts the tests it knows to be long first; on the first run here it takes that from the
# plain build's last run, so that the window's long soak does not start last and run alone.
test-sanitize: sanitize-configure
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@costs=Testing/Temporary/CTestCostData.txt; \
	 if [ -f $(BUILD_DIR)/$$costs ] && [ ! -f $(ASAN_DIR)/$$costs ]; then \
	   mkdir -p $(ASAN_DIR)/Testing/Temporary && cp $(BUILD_DIR)/$$costs $(ASAN_DIR)/$$costs; fi
	@cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# TSAN_TESTS under ThreadSanitizer, in build-tsan/. Only these targets are built: nothing of Qt.
test-tsan: deps
	@cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROW_SANITIZE_THREAD=ON -DCMAKE_UNITY_BUILD=$(UNITY) -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DKESTROW_BUILD_UI=OFF -DKESTROW_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target $(TSAN_TESTS)
	@TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 GTEST_FILTER='-$(TSAN_SKIP)' bash scripts/run-test-shards.sh $(JOBS) $(TSAN_DIR)/tests $(TSAN_TESTS)

# The long soak of the real window (SOAK_EVENTS seeded random events) under the same
# sanitizers; prints the events run, the searches run, the errors shown and the faults found.
soak: sanitize-configure
	@cmake --build $(ASAN_DIR) -j $(JOBS) --target window_soak
	@cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) ./tests/window_soak \
	  --events $(SOAK_EVENTS) --seed $(SOAK_SEED)

fuzz-build:
	@bash scripts/ensure-deps.sh clang libclang-rt-14-dev
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_UNITY_BUILD=$(UNITY) -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
	  -DKESTROW_BUILD_FUZZ=ON -DKESTROW_BUILD_UI=OFF -DKESTROW_BUILD_BENCH=OFF -DKESTROW_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZERS)

# Each fuzzer for FUZZ_SECONDS, growing a corpus in fuzz-out/ from the committed seeds.
fuzz: fuzz-build
	@for f in $(FUZZERS); do \
	  seeds=fuzz/corpus/$${f#fuzz_}; out=fuzz-out/$${f#fuzz_}; mkdir -p $$out; \
	  echo "== $$f for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=fuzz-out/ $$out $$seeds || exit 1; \
	done

# A short fixed number of runs of each fuzzer, from the seeds; what CI runs.
# The fuzzers JOBS at a time, each line of a fuzzer's summary printed together once it ends.
fuzz-smoke: fuzz-build
	@printf '%s\n' $(FUZZERS) | xargs -P $(JOBS) -I{} bash -c '\
	  f={}; seeds=fuzz/corpus/$${f#fuzz_}; out=$$(mktemp -d); \
	  log=$$($(FUZZ_DIR)/fuzz/$$f -runs=$(FUZZ_RUNS) -seed=1 -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=$$out/ $$out $$seeds 2>&1); status=$$?; rm -rf $$out; \
	  printf "== %s, %s runs\n%s\n" $$f $(FUZZ_RUNS) "$$(grep -E "^#[0-9]+ *DONE|ERROR|SUMMARY|Done" <<<"$$log")"; \
	  exit $$status'

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR)
