# Thin wrapper over CMake: `make run` starts the launcher on a demo install root,
# `make test` builds everything and runs every test, `make screenshots` draws every window
# (`make screenshots ONLY=part`: those whose name holds the part).
# `make sanitize` builds and runs the tests under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ (`make sanitize SANITIZE=thread` under ThreadSanitizer in build-sanitize-thread/),
# every source compiled on its own rather than in batches and without the precompiled header.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SANITIZE ?= address,undefined
SANITIZE_DIR ?= build-sanitize$(if $(filter address$(comma)undefined,$(SANITIZE)),,-$(SANITIZE))
comma := ,

.PHONY: all deps configure build test sanitize run bench screenshots clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release; fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

sanitize: deps
	@if [ ! -f $(SANITIZE_DIR)/build.ninja ]; then \
	  cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DMORVEL_SANITIZE=$(SANITIZE) -DMORVEL_BENCHMARKS=OFF -DMORVEL_BATCHES=OFF -DMORVEL_PCH=OFF; fi
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 TSAN_OPTIONS=halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

run: build
	@bash scripts/run-demo.sh $(BUILD_DIR)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)

screenshots: build
	@bash scripts/screenshots.sh $(BUILD_DIR) $(ONLY)

clean:
	@rm -rf $(BUILD_DIR) build-sanitize*
