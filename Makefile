# The two commands a person needs: `make run` plays the game, `make test` runs every test.
# Each installs what is missing, configures and builds first; `make run` builds the game alone,
# `make test` everything (tests and benchmarks too).
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)
ARGS ?=

# Every C++ file of the tree: tracked, or new and not ignored.
CXX_FILES = $(shell git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
# The sources clang-tidy reads: every .cpp of the product (headers are read through them).
# app/web/ is compiled by emcc alone, so the desktop build's compile commands cannot lint it.
LINT_FILES ?= $(shell git ls-files --cached --others --exclude-standard -- 'engine/*.cpp' 'services/*.cpp' \
  'content/*.cpp' 'game/*.cpp' 'app/*.cpp' ':!app/web/*')

# Inputs each fuzz target is run with by `make fuzz`.
FUZZ_RUNS ?= 10000000
FUZZ_TARGETS := value_text game_data input_script remote_config

# Where `make install` puts the game (and `make uninstall` takes it from).
PREFIX ?= /usr/local

.PHONY: run test test-tsan test-tsan-ads test-web build deps bench clean format format-check lint fuzz soak \
  install uninstall package web serve-web

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake --preset $(PRESET) -G Ninja

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target carpet-cleaner
	@bash scripts/run.sh $(BUILD)/carpet-cleaner $(ARGS)

# Every test, the browser tests, then every test again under ThreadSanitizer (the `tsan`
# preset, build/tsan), once the normal run is green. TSAN=0 leaves the last run out.
TSAN ?= 1
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-web
ifneq ($(TSAN),0)
	@$(MAKE) --no-print-directory test-tsan
endif

# The browser tests (tests/web): the page `make web` builds, played by touch in headless
# Chromium on a phone-sized screen, its save kept over reloads and killed browsers.
test-web: web
	@bash scripts/install-deps.sh web-test
	@bash scripts/web_test.sh

test-tsan: deps
	@[ -f build/tsan/CMakeCache.txt ] || cmake --preset tsan -G Ninja
	cmake --build build/tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The game, its content, menu entry, icons and metadata under $(PREFIX) (bin/carpet-cleaner).
install: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target carpet-cleaner icons packaging_docs
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall: deps $(BUILD)/CMakeCache.txt
	@bash scripts/uninstall.sh $(BUILD) $(PREFIX)

# The Debian package, $(BUILD)/carpet-cleaner_VERSION_amd64.deb.
package: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target carpet-cleaner icons packaging_docs
	cd $(BUILD) && cpack -G DEB

# The short ThreadSanitizer run: only the tests of the ad SDK's callback thread (SdkThread, and
# the stand-in's LocalAds), with only their two programs built; .ci/run uses it.
test-tsan-ads: deps
	@[ -f build/tsan/CMakeCache.txt ] || cmake --preset tsan -G Ninja
	cmake --build build/tsan -j $(JOBS) --target test_game_ads test_services
	ctest --preset tsan -j $(JOBS) -R '^(SdkThread|LocalAds)'

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

# The kill-during-save test at scale (SOAK_FOLDERS data folders side by side, SOAK_KILLS kills
# each), the kill during play (SOAK_PLAY_FOLDERS folders, SOAK_PLAY_KILLS kills each, the
# built-in player buying machines and watching videos) and a long session of the built-in player
# (SOAK_CARPETS carpets), memory and open files read at every carpet; `make test` runs short
# versions of all three.
SOAK_FOLDERS ?= 8
SOAK_KILLS ?= 500
SOAK_CARPETS ?= 1000
SOAK_PLAY_FOLDERS ?= 8
SOAK_PLAY_KILLS ?= 250
soak: build
	@bash scripts/soak.sh $(BUILD) $(SOAK_FOLDERS) $(SOAK_KILLS) $(SOAK_CARPETS) $(SOAK_PLAY_FOLDERS) $(SOAK_PLAY_KILLS)

# The libFuzzer targets of fuzz/ (clang, AddressSanitizer and UBSan: the `fuzz` preset), all at
# once, FUZZ_RUNS inputs each; `make test` replays their seed corpora without them.
fuzz:
	@bash scripts/install-deps.sh fuzz
	@[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz -G Ninja
	cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@bash scripts/fuzz.sh $(FUZZ_RUNS) $(FUZZ_TARGETS)

# The browser build into build/web (emscripten; the libraries are built once from Debian's
# sources into ~/.cache/carpet-cleaner), and a plain static server for it: ADDR=0.0.0.0 lets a
# phone on the same network play; PORT=0 takes a free port.
ADDR ?= 127.0.0.1
PORT ?= 8080
# The page's icons are drawn by the desktop build's make-icons, so that is built first.
web: deps $(BUILD)/CMakeCache.txt
	@bash scripts/install-deps.sh web
	cmake --build $(BUILD) -j $(JOBS) --target icons
	@bash scripts/web-build.sh $(JOBS) $(abspath $(BUILD))/icons

serve-web: web
	@python3 scripts/serve_web.py build/web $(ADDR) $(PORT)

# Fails listing the files whose layout differs from .clang-format; `make format` rewrites them.
format-check: deps
	@clang-format --dry-run --Werror $(CXX_FILES) || \
	  { echo "format-check: run 'make format' to apply .clang-format"; exit 1; }
	@echo "format-check: $(words $(CXX_FILES)) files follow .clang-format"

format: deps
	clang-format -i $(CXX_FILES)

# The format check of the whole tree, then .clang-tidy on every source of the product, compiled
# as build/release compiles them (its compile_commands.json); any warning fails it.
# LINT_FILES=... narrows it to some files.
lint: format-check build/release/compile_commands.json
	@bash scripts/lint.sh build/release $(JOBS) $(LINT_FILES)

build/release/compile_commands.json: | deps
	cmake --preset release -G Ninja

clean:
	rm -rf build
