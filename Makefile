# The two commands for a newcomer: `make demo` and `make test`. Each installs what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)
# The library ships optimised, with symbols for the trace and the debugger; the tests run that build.
BUILD_TYPE ?= RelWithDebInfo

.PHONY: setup configure build test demo clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

# The pictures the tests leave in $(BUILD)/bin are turned into PNG files for review; the exit
# status stays CTest's. A test program that fails is run once more before it counts as failed:
# the programs share one display, and a few window tests drive real timers and the cursor.
test: build
	@bash scripts/with-wine.sh $(BUILD) ctest --test-dir $(BUILD) --output-on-failure -j 4 --repeat until-pass:2; \
	 status=$$?; bash scripts/pictures.sh $(BUILD)/bin; exit $$status

# With a display of your own the sheet is shown there; without one it is drawn on Xvfb and
# pictures of its pages go to $(BUILD)/demo/.
demo: build
	@if [ -n "$$DISPLAY" ]; then bash scripts/with-wine.sh $(BUILD) --keep-display bash scripts/demo.sh $(BUILD) 0; \
	 else bash scripts/with-wine.sh $(BUILD) bash scripts/demo.sh $(BUILD) 1; fi

clean:
	rm -rf $(BUILD)

# Times the load of generated description files (or of BENCH_FILE, a path on this machine), then
# the peer PPD reader on the same files (PEER, when it is there), so both are measured in one run.
PEER ?= ../shared/tools/ppd-peer
.PHONY: bench
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target load_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && if [ -n "$$2" ]; then wine load_bench.exe "$$(winepath -w "$$2")"; else wine load_bench.exe; fi' bench $(abspath $(BUILD)) $(if $(BENCH_FILE),$(abspath $(BENCH_FILE)))
	@if [ -x "$(PEER)" ]; then for f in $(if $(BENCH_FILE),$(abspath $(BENCH_FILE)),$(BUILD)/bin/bench-files/bench.ppd $(BUILD)/bin/bench-files/empty.ppd $(BUILD)/bin/bench-files/double.ppd); do \
	  printf '%s: ' "$$(basename "$$f")"; "$(PEER)" "$$f"; done; fi
	@cmake --build $(BUILD) -j $(JOBS) --target sheet_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && wine sheet_bench.exe' bench $(abspath $(BUILD))
	@cmake --build $(BUILD) -j $(JOBS) --target expand_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && wine expand_bench.exe' bench $(abspath $(BUILD))
	@cmake --build $(BUILD) -j $(JOBS) --target preset_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && wine preset_bench.exe' bench $(abspath $(BUILD))
	@cmake --build $(BUILD) -j $(JOBS) --target preview_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && wine preview_bench.exe' bench $(abspath $(BUILD))
	@cmake --build $(BUILD) -j $(JOBS) --target status_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && wine status_bench.exe' bench $(abspath $(BUILD))
	@cmake --build $(BUILD) -j $(JOBS) --target installables_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && wine installables_bench.exe' bench $(abspath $(BUILD))
	@cmake --build $(BUILD) -j $(JOBS) --target pagex_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && wine pagex_bench.exe' bench $(abspath $(BUILD))
	@cmake --build $(BUILD) -j $(JOBS) --target watermark_bench -- --no-print-directory
	@bash scripts/with-wine.sh $(BUILD) bash -c 'cd "$$1/bin" && wine watermark_bench.exe' bench $(abspath $(BUILD))
