# Two commands do everything: `make run` and `make test`.
BUILD   ?= build
JOBS    ?= $(shell nproc)
ARGS    ?=
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

# The program's own folder under `make run`: settings, notes, backups, connection profiles and
# known hosts. Kept outside the build folder, so that `make clean` or a new build keeps them.
RUN_DATA ?= $(CURDIR)/.run-data

.PHONY: all deps deps-build deps-run configure build run test bench asan fuzz nopch format clean install

all: build

# The Debian packages (scripts/deps): everything, or what building, or building and running need.
deps:
	@bash scripts/deps build run test
deps-build:
	@bash scripts/deps build
deps-run:
	@bash scripts/deps build run

$(BUILD)/build.ninja: | deps-build
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps-build $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts Norvane with its files in RUN_DATA (ARGS="--data DIR" names another folder); without a
# display it runs under a virtual X server. Files an earlier `make run` left in the build folder
# move over once.
run: deps-run build
	@if [ ! -e "$(RUN_DATA)" ] && [ -f "$(BUILD)/config.ini" ]; then \
		echo "Moving the files of earlier runs from $(BUILD)/ to $(RUN_DATA)/"; \
		mkdir -p "$(RUN_DATA)"; \
		for f in config.ini config.bck crash.marker teszt.modi translate.modi Data Debug Downloads Modules Patterns Projects Scripts Skins Spaces Temp Update WebHelp; do \
			if [ -e "$(BUILD)/$$f" ]; then mv "$(BUILD)/$$f" "$(RUN_DATA)/" || exit 1; fi; \
		done; \
	fi
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./$(BUILD)/norvane --data "$(RUN_DATA)" $(ARGS); \
	else \
		bash scripts/deps headless; \
		echo "No display: starting under xvfb-run"; \
		xvfb-run -a ./$(BUILD)/norvane --data "$(RUN_DATA)" $(ARGS); \
	fi

# Every header of src/ compiled on its own as well (cmake/NorvaneHeaderCheck.cmake), listing
# each one that fails.
test: deps build
	cmake --build $(BUILD) -j $(JOBS) --target norvane_headers -- -k 0
	@bash scripts/emmet-oracle $(BUILD)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 600

# Installs into PREFIX (default /usr/local): `make install PREFIX=~/.local`. Installs what the
# program needs to run, no test tools.
PREFIX ?= /usr/local
install: deps-run build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; $$b || exit 1; done

# The program and every test under AddressSanitizer and UndefinedBehaviorSanitizer, in a folder
# of its own; not part of `make test`. Qt's own allocations at exit would drown real leaks.
ASAN_BUILD ?= build-asan
asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNORVANE_SANITIZE=ON
	@bash scripts/emmet-oracle $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	# Qt WebEngine's own code frees some objects through a base without a virtual destructor
	# (sized delete of the base's size); that is inside the library, not ours, so the size check
	# of delete is off. Every other check stays.
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
		ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:detect_odr_violation=2:strict_string_checks=1:new_delete_type_mismatch=0 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 1200 -E '\.xcb\.'
	# The tests on a real X display go through libxkbcommon-x11, whose strndup of a keymap name
	# trips the strict string check inside that system library; the check is off for them alone.
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
		ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:detect_odr_violation=2:new_delete_type_mismatch=0 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 1200 -R '\.xcb\.'

# The fuzz targets (fuzz/) under libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer,
# built with clang in a folder of their own, each run for FUZZ_SECONDS from its seed corpus plus
# what earlier runs found; an input that breaks an oracle or crashes is kept in findings/.
# `make test` runs the same targets briefly without libFuzzer (the tests fuzz.*).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/deps build run test fuzz
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVANE_FUZZ=ON -DNORVANE_WERROR=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@mkdir -p $(FUZZ_BUILD)/findings
	@for f in fuzz/corpus/*/; do n=$$(basename $$f); mkdir -p $(FUZZ_BUILD)/corpus/$$n; echo "== $$n"; \
		QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		$(FUZZ_BUILD)/fuzz/fuzz_$$n -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
			-artifact_prefix=$(FUZZ_BUILD)/findings/$$n- $(FUZZ_BUILD)/corpus/$$n $$f || exit 1; done

# Everything built once more without the precompiled header, in a folder of its own: a file that
# uses a name without including its header fails here, while the precompiled header hides it.
# Keeps going past the first error so that one run lists every missing include.
NOPCH_BUILD ?= build-nopch
nopch: deps-build
	cmake -S . -B $(NOPCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVANE_PCH=OFF
	cmake --build $(NOPCH_BUILD) -j $(JOBS) -- -k 0

# Rewrites every C++ file in the house style of .clang-format (the tests check it).
format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 -P $(JOBS) -n 40 clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(NOPCH_BUILD)
