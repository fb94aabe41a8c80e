BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
# More options for CMake, such as CI's -DOSTOV_WERROR=ON.
CMAKE_FLAGS ?=

.PHONY: run test program install clean

# Running needs the program alone: the run set of packages, no tests or benchmarks.
run: program
	$(BUILD_DIR)/ostov

program:
	scripts/install-deps run
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target ostov

# Testing needs everything: the tests, the benchmarks, and cpack for the package's tests.
test:
	scripts/install-deps run test package
	cmake -S . -B $(BUILD_DIR) -DBUILD_TESTING=ON -DOSTOV_BENCHMARKS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The binary, the manual page and the README under $(DESTDIR)$(PREFIX).
install: program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD_DIR)
