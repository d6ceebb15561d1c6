# The front door. CMake does the building; see CMakePresets.json for the four build folders.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
SOURCES = $(shell find src tests bench tools -name '*.cpp' -o -name '*.h')

.PHONY: all run test soak fuzz bench lint format check-format setup clean
.NOTPARALLEL:

all: programs-x64 programs-x86

# With PORT=/dev/ttyUSB0 for a real device; without, a scripted one shows what the server does.
run: build/x64/build.ninja
	cmake --build build/x64 -j $(JOBS) --target VE32_115200 add_printer
	@tools/run $(PORT)

test: check-format everything-native everything-x64 programs-x86
	ctest --test-dir build/native --output-on-failure --no-tests=error -j $(JOBS)
	ctest --test-dir build/x64 --output-on-failure --no-tests=error -j $(JOBS)

# The server under stress, at full length. SEED=n makes it another run.
soak: build/x64/build.ninja
	cmake --build build/x64 -j $(JOBS) --target soak

# All fuzzers side by side, for FUZZ_SECONDS each.
fuzz: build/native/build.ninja
	cmake --build build/native -j $(JOBS) --target fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir build/native -C LongFuzz -R long-fuzz \
	    --output-on-failure --no-tests=error -j $(JOBS)

# Every part runs, also after one has missed a limit, so that every figure is printed.
bench: build/native-release/build.ninja build/x64/build.ninja
	@status=0; \
	cmake --build build/native-release -j $(JOBS) --target bench -- -k 0 || status=1; \
	cmake --build build/x64 -j $(JOBS) --target bench -- -k 0 || status=1; \
	exit $$status

lint: build/x64/build.ninja
	@JOBS=$(JOBS) tools/lint $(filter src/%.cpp,$(SOURCES))

format: setup
	@clang-format -i $(SOURCES)

check-format: setup
	@clang-format --dry-run --Werror $(SOURCES)

setup:
	@tools/setup

clean:
	rm -rf build

programs-%: build/%/build.ninja
	cmake --build build/$* -j $(JOBS) --target programs

everything-%: build/%/build.ninja
	cmake --build build/$* -j $(JOBS)

.PRECIOUS: build/%/build.ninja
build/%/build.ninja: | setup
	cmake --preset $*
