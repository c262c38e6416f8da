# The two commands for a newcomer: `make demo` and `make test`. Each installs what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: setup configure build test demo clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Debug >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

test: build
	@bash scripts/with-wine.sh $(BUILD) ctest --test-dir $(BUILD) --output-on-failure -j 4

demo: build
	@bash scripts/with-wine.sh $(BUILD) --keep-display bash scripts/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
