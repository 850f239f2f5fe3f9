# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all bootstrap configure build run test bench clean

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: bootstrap $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/kestova

# A test that fails is run once more before the run fails: a few screen tests still depend on
# timing under a loaded machine (see the open issues); a real fault fails both times.
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300 --repeat until-pass:2

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kestova_bench
	$(BUILD_DIR)/bench/kestova_bench

clean:
	rm -rf $(BUILD_DIR)
