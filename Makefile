# Two commands do everything: `make run` and `make test`.
BUILD   ?= build
JOBS    ?= $(shell nproc)
ARGS    ?=
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps configure build run test bench asan format clean

all: build

deps:
	@bash scripts/deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	@bash scripts/emmet-oracle $(BUILD)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts Norvane; without a display it runs under a virtual X server.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./$(BUILD)/norvane $(ARGS); \
	else \
		echo "No display: starting under xvfb-run"; \
		xvfb-run -a ./$(BUILD)/norvane $(ARGS); \
	fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 600

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; $$b || exit 1; done

# The program and every test under AddressSanitizer and UndefinedBehaviorSanitizer, in a folder
# of its own; not part of `make test`. Qt's own allocations at exit would drown real leaks.
ASAN_BUILD ?= build-asan
asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNORVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	# Qt WebEngine's own code frees some objects through a base without a virtual destructor
	# (sized delete of the base's size); that is inside the library, not ours, so the size check
	# of delete is off. Every other check stays.
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
		ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:detect_odr_violation=2:strict_string_checks=1:new_delete_type_mismatch=0 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 1200

# Rewrites every C++ file in the house style of .clang-format (the tests check it).
format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 -P $(JOBS) -n 40 clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
