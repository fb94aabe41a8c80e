BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test program build configure install deps clean

# Running needs the program alone: no tests, end-to-end tests or benchmarks.
run: program
	$(BUILD_DIR)/ostov

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target ostov

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR)

# The binary, the manual page and the README under $(DESTDIR)$(PREFIX).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

deps:
	scripts/install-deps

clean:
	rm -rf $(BUILD_DIR)
