# The two everyday commands: `make run` plays the demo course, `make test` runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
DEMO_ARGS ?= DEMO

.PHONY: all deps build run run-headless test sanitize-test bench fuzz clean web serve web-test

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# In a window when a display is there, headless otherwise.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/slate --dir demo $(DEMO_ARGS); \
	else \
	  echo "no display: playing the demo course headless with its script (screen in demo-end.png)"; \
	  $(BUILD)/slate --headless --dir demo --script demo/DEMO.script --trace - --shot demo-end.png $(DEMO_ARGS); \
	  status=$$?; [ $$status -eq 0 ] || [ $$status -eq 3 ]; \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize-test: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSLATE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/slate_bench

fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLATE_FUZZ=ON -DSLATE_WINDOW=OFF
	cmake --build build-fuzz -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz $(WEB_BUILD)

include cmake/web/web.mk
