# Thin front door: every target first installs what is missing.
.PHONY: deps build build-native build-windows test test-native test-windows run clean

deps:
	@scripts/deps.sh

build: build-native build-windows

build-native: deps
	cmake --preset native >/dev/null
	cmake --build --preset native

build-windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows

test: build
	ctest --preset native
	scripts/with-xvfb.sh ctest --preset windows

run: build
	@scripts/run.sh

clean:
	rm -rf build
