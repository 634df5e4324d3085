BUILD ?= build
SANITIZER_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# Seconds per fuzz target: a short run in every test, a longer one on its own.
TEST_FUZZ_SECONDS ?= 10
FUZZ_SECONDS ?= 60
# Seconds of the desktop soak on its own; the test run gives it a minute.
SECONDS ?= 600
# The Windows cross build: its build folder, and the cache of Qt and libjpeg-turbo built for Windows.
WINDOWS_BUILD ?= build-windows
WINDOWS_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/assignment-windows

# The desktop tests may skip where this is set; the full test run never lets them.
unexport ASSIGNMENT_ALLOW_NO_DESKTOP

.PHONY: run test soak bench fuzz deps build package windows windows-test

deps:
	@scripts/install-deps

build: deps
	@scripts/build $(BUILD) $(JOBS)

# Builds only the program, so that it starts at once on a built tree.
run: deps
	@scripts/build $(BUILD) $(JOBS) assignment
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display to show the program on (DISPLAY is not set)"; exit 1; fi
	@$(BUILD)/assignment

# The tests, then the same tests built with AddressSanitizer and UBSan, then each fuzz target briefly; then the
# Windows build and its tests under Wine, where Qt for Windows is built in the cache already (its first build
# takes long and is left to make windows).
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) tests/sanitizers/run $(SANITIZER_BUILD)
	@fuzz/run $(FUZZ_BUILD) $(TEST_FUZZ_SECONDS)
	@if [ -x "$$(command -v x86_64-w64-mingw32-g++-posix)" ] \
	  && WINDOWS_CACHE="$(WINDOWS_CACHE)" scripts/windows/build-libjpeg --ready 2>/dev/null \
	  && WINDOWS_CACHE="$(WINDOWS_CACHE)" scripts/windows/build-qt --ready 2>/dev/null; then \
	  $(MAKE) --no-print-directory windows-test; \
	else echo "make test: Qt for Windows is not built in $(WINDOWS_CACHE); the Windows build and its tests under Wine are left out (make windows-test builds them)"; fi

# The sanitizer build of the program under random input on a desktop of its own, for longer than in test.
# The seed is printed; DESKTOP_SOAK_SEED=N repeats a run.
soak: deps
	@JOBS=$(JOBS) DESKTOP_SOAK_SECONDS=$(SECONDS) tests/sanitizers/run $(SANITIZER_BUILD) tests/desktopsoak/desktopSoakTest

fuzz: deps
	@fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@bench/run $(BUILD)

# Not part of test: the program for 64-bit Windows, and its tests under Wine.
windows:
	@WINDOWS_CACHE="$(WINDOWS_CACHE)" scripts/windows/build "$(abspath $(WINDOWS_BUILD))"

windows-test: deps windows
	@WINDOWS_CACHE="$(WINDOWS_CACHE)" scripts/windows/test "$(abspath $(WINDOWS_BUILD))"

# The Debian package, left in the tree's top folder for `apt install ./assignment_*.deb`.
package: build
	@cd $(BUILD) && rm -f assignment_*.deb && cpack --config CPackConfig.cmake >/dev/null
	@rm -f assignment_*.deb && cp $(BUILD)/assignment_*.deb . && ls assignment_*.deb
