# Two commands do all the set-up on a fresh Debian machine:
#   make run    installs what the build needs, builds and starts Lumetra
#   make test   installs what the build needs, checks that includes follow
#               the layers, builds and runs every test
#               (normally: each test program whole in one process, in two
#               shuffled orders, and the few tests that need a process of
#               their own through ctest; then with AddressSanitizer and UBSan:
#               the same, the whole program in one process per shard)
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
# The whole test program in one process, twice, each time in a new random
# order (the seed is printed): no test may rely on what another left behind.
ONE_PROCESS ?= --gtest_shuffle --gtest_repeat=2 --gtest_brief=1
# Tests in suites named ...OwnProcess need a process of their own (real
# signals, the real program): ctest runs each of them alone, and the
# whole-program runs leave them out.
NOT_OWN_PROCESS := '--gtest_filter=-*OwnProcess.*:*OwnProcess/*'

.PHONY: deps build run test test-normal test-asan layering bench install clean

deps:
	@bash tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	      -DLUMETRA_BUILD_BENCH=OFF -DLUMETRA_UNITY_BUILD=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/lumetra $(ARGS)

# Includes follow the layers of docs/ARCHITECTURE.md (a second, no build).
layering:
	bash tools/check-layering.sh

test-normal: deps layering $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	cd $(BUILD)/tests && LUMETRA_TEST=1 ./lumetra_tests $(NOT_OWN_PROCESS) $(ONE_PROCESS)
	cd $(BUILD)/tests && if [ -x lumetra_qt_tests ]; then \
	      QT_QPA_PLATFORM=offscreen ./lumetra_qt_tests $(NOT_OWN_PROCESS) $(ONE_PROCESS); fi

# The sanitizer build runs the tests that need a process of their own through
# ctest, then the rest of the test program in one process per shard (as many
# shards side by side as jobs, each in a random order): every test runs under
# the sanitizers. Unoptimised, which cuts its compile time by a third. Both
# builds compile their large targets as unity builds (LUMETRA_UNITY_BUILD).
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLUMETRA_SANITIZE=ON \
	      -DLUMETRA_BUILD_APP=OFF -DLUMETRA_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
	      -DLUMETRA_UNITY_BUILD=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target lumetra_tests
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	      ctest --output-on-failure -j $(JOBS) --timeout 300
	cd $(ASAN_BUILD)/tests && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	      LUMETRA_TEST=1 $(CURDIR)/tools/run-shards.sh $(JOBS) ./lumetra_tests $(NOT_OWN_PROCESS) \
	      --gtest_shuffle --gtest_brief=1

test: test-normal test-asan

# The program itself is built too: the control library's round trip runs
# it, and lumetra_program_bench measures what the user pays per record.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	      -DLUMETRA_BUILD_APP=ON -DLUMETRA_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target lumetra_bench lumetra_program_bench
	$(BENCH_BUILD)/bench/lumetra_bench
	$(BENCH_BUILD)/bench/lumetra_program_bench

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
