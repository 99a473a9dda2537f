# Thin front door: every target first installs what is missing.
.PHONY: deps build build-native build-windows build-sanitize build-threads web test test-native test-windows fuzz run clean
.PHONY: dist dist-check

deps:
	@scripts/deps.sh

build: build-native build-windows

build-native: deps
	cmake --preset native >/dev/null
	cmake --build --preset native

build-windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize

build-threads: deps
	cmake --preset threads >/dev/null
	cmake --build --preset threads
# The browser page: one self-contained file that works opened from disk.
web: deps
	cmake --preset web >/dev/null
	cmake --build --preset web
	@echo "$(CURDIR)/build/web/tavik.html"

test: build build-sanitize build-threads web
	ctest --preset native
	scripts/web-test.sh
	scripts/with-xvfb.sh ctest --preset windows
	ctest --preset sanitize
	ctest --preset threads
	scripts/memcheck.sh build/native
	scripts/fuzz-run.sh $(FUZZ_TEST_SECONDS)
	$(MAKE) --no-print-directory dist
	tests/release/dist_test.sh build/dist build/native build/windows
	packaging/dist-check.sh

# Release packages in build/dist: the Windows zip, the .deb, the Linux tarball
# and SHA256SUMS, from the shipped programs of the two Release builds.
dist: deps
	cmake --preset native >/dev/null
	cmake --build --preset native --target tavik
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target tavik TavikLL
	packaging/make-dist.sh build/native build/windows build/dist

# The same packages again from a copy of the sources in another folder,
# compared byte for byte.
dist-check: dist
	packaging/dist-check.sh

# Each fuzz target for FUZZ_SECONDS, growing its corpus in build/fuzz/corpus.
FUZZ_SECONDS ?= 600
FUZZ_TEST_SECONDS ?= 12
fuzz: deps
	scripts/fuzz-run.sh --keep $(FUZZ_SECONDS)

# Only what the window and the console-tool example need.
run: deps
	cmake --preset native >/dev/null
	cmake --build --preset native --target tavik
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target TavikLL
	@scripts/run.sh

# A long storm of random real input into the window: make storm EVENTS=100000 SEED=5
EVENTS ?= 20000
SEED ?= 1
.PHONY: storm
storm: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target TavikLL tavik_storm tavik_link_recorder
	tests/storm/run_storm.sh build/windows/bin/TavikLL.exe build/windows/bin/tavik_storm.exe \
	  build/windows/bin/tavik_link_recorder.exe \
	  "$$(sed -n 's/^TAVIK_MAKER_ADDRESS:STRING=//p' build/windows/CMakeCache.txt)" $(EVENTS) $(SEED)

# Speed against GeographicLib's GeoConvert, then the micro-benchmarks (bench/README.md).
.PHONY: bench
bench: build-native
	cmake --build --preset native --target tavik_bench make_coordinates floor_program
	bench/compare.sh build/native/bin
	build/native/bin/tavik_bench

clean:
	rm -rf build
