# The two set-up commands: `make run` and `make test`. Both install what is missing first.
# JOBS sets how many compilers run at once (all processors unless given: `make run JOBS=2`);
# CMAKE_OPTIONS reaches the first configure of BUILD_DIR (`CMAKE_OPTIONS=-DKESTOVA_UNITY_BUILD=OFF`).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_OPTIONS ?=

.PHONY: all bootstrap configure build run test bench clean

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS)

configure: bootstrap $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone (and the background task program it starts), none of the test programs.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kestova
	$(BUILD_DIR)/kestova

# A test that fails is run once more before the run fails, and every test that passed only on its
# rerun is listed at the end.
test: build
	scripts/run_tests $(BUILD_DIR) $(JOBS)

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kestova_bench
	$(BUILD_DIR)/bench/kestova_bench

clean:
	rm -rf $(BUILD_DIR)
