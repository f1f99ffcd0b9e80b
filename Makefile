# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
# A failed test's output keeps its start and its end, where the failures are summed up.
CTEST_FLAGS ?= --output-on-failure --test-output-size-failed 1000000 --test-output-truncation middle
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build run test check bench format asan clean preview

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/marbellow --data $(BUILD)/data $(ARGS)

test: check build
	@cd $(BUILD) && ctest $(CTEST_FLAGS) -j $(JOBS)
	@$(MAKE) --no-print-directory asan

# Formatting of the C++ sources and a lint of the Python tools; either fault fails the run.
check: setup
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror
	@pyflakes3 tools/

asan: setup
	@cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARBELLOW_SANITIZE=ON > /dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ctest $(CTEST_FLAGS) -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@mkdir -p $(BUILD)/bench/results
	@for b in $(BUILD)/bench/bench_*; do SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null MARBELLOW_DATA=$(CURDIR)/$(BUILD)/data $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_out=$(BUILD)/bench/results/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@python3 tools/bench_table.py $(BUILD)/bench/results/*.json

# The level previewer: `make preview LEVEL=1 SCRIPT=route.txt` (or WORLD=file.ser, with or without
# LEVEL) writes frames, console lines, events and results under build/preview/<level or world>/.
DURATION ?= 20
SIZE ?= 1280x720
SHOTS ?= 1,3.5,5,6,8,10,14
PREVIEW_NAME = $(or $(LEVEL),$(basename $(notdir $(WORLD))))
preview: build
	@MARBELLOW_DATA=$(CURDIR)/$(BUILD)/data $(BUILD)/tools/preview/preview \
		$(if $(LEVEL),--level $(LEVEL)) $(if $(WORLD),--world $(abspath $(WORLD))) \
		$(if $(SCRIPT),--script $(abspath $(SCRIPT))) --duration $(DURATION) --size $(SIZE) \
		--shots $(SHOTS) $(if $(OUTLINES),--outlines) --out $(CURDIR)/$(BUILD)/preview/$(PREVIEW_NAME)

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD)-asan
