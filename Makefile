BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
# More options for CMake, such as CI's -DOSTOV_WERROR=ON.
CMAKE_FLAGS ?=

# The page: build-web/ made by emscripten, and its browser tests.
WEB_BUILD_DIR ?= build-emscripten
# Debian's emscripten runs its JavaScript tools on the machine's Node.js, which may not be
# Debian's and then does not look where Debian keeps their modules (acorn, from node-acorn).
WEB_ENV = NODE_PATH="$$(dirname "$$(dpkg -L node-acorn | grep -m1 '/acorn$$')")"

.PHONY: run test program install clean web web-test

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

# build-web/: index.html, the program (WebAssembly inside its JavaScript) and xterm.js.
web: node_modules/.package-lock.json
	scripts/install-deps web
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# The page's tests, in Debian's chromium, through the page served from build-web/, beside the
# terminal program given the same keys.
web-test: web program
	OSTOV_BINARY=$(BUILD_DIR)/ostov node --test tests/web/

# The page's parts from npm, exactly as package-lock.json has them.
node_modules/.package-lock.json: package.json package-lock.json
	npm ci --no-audit --no-fund

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR) build-web
