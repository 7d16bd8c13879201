# The everyday commands: `make run` plays the demo course, `make test` runs every test,
# `make install` and `make package` install Slate or make its Debian package.
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-pkg
JOBS ?= $(shell nproc)
DEMO_ARGS ?= DEMO
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps deps-dev configure build run run-headless test test-build sanitize-test bench fuzz fuzz-smoke install package clean web serve web-test

all: build

deps:
	@scripts/install-deps.sh

deps-dev:
	@scripts/install-deps.sh --dev

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# In a window when a display is there, headless otherwise. Builds the player only.
run: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target slate
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/slate --dir demo $(DEMO_ARGS); \
	else \
	  echo "no display: playing the demo course headless with its script (screen in demo-end.png)"; \
	  $(BUILD)/slate --headless --dir demo --script demo/DEMO.script --trace - --shot demo-end.png $(DEMO_ARGS); \
	  status=$$?; [ $$status -eq 0 ] || [ $$status -eq 3 ]; \
	fi

test: test-build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The player, the tools and every test program, as `make test` and the web tests run them.
test-build: deps-dev
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLATE_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

sanitize-test: deps-dev
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSLATE_SANITIZE=ON -DSLATE_TESTS=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Installs the player, the tools, the demo course, man pages, desktop entry, icon and metainfo
# under PREFIX, staged below DESTDIR when it is given; the web player too (PREFIX/share/slate/web)
# when `make web` has built it.
install: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target slate_installed
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@if [ -d $(WEB_BUILD)/site ]; then echo "installed the web player in $(PREFIX)/share/slate/web"; \
	  else echo "the web player is not built (make web first to install it in $(PREFIX)/share/slate/web)"; fi

# The Debian package, built in a tree of its own with Debian's hardening flags.
package: deps-dev
	scripts/make-package.sh $(PACKAGE_BUILD)

bench: build
	$(BUILD)/slate_bench

fuzz: deps-dev
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLATE_FUZZ=ON -DSLATE_WINDOW=OFF
	cmake --build build-fuzz -j $(JOBS)

# Every fuzz target for a few seconds from its seed inputs, as the test run gives them.
fuzz-smoke: fuzz
	scripts/fuzz-smoke.sh build-fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) build-fuzz $(WEB_BUILD)

include cmake/web/web.mk
