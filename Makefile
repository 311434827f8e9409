# Two entry points: `make run` and `make test`. Both install what a fresh Debian 12 machine lacks,
# configure and build; then run the program or every test.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# A warning fails the build made here (CI's): a new one is seen at once instead of joining a pile.
# A build configured by hand warns only, unless it passes -DCMAKE_COMPILE_WARNING_AS_ERROR=ON too.
WARNINGS_AS_ERRORS ?= ON
JOBS ?= $(shell nproc)

# Debian packages the build, the tests and the program need.
PACKAGES := build-essential cmake ninja-build pkg-config \
	qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools qt6-l10n-tools libqt6sql6-sqlite \
	libsqlite3-dev sqlite3 libpugixml-dev libzip-dev libxlsxwriter-dev \
	libgtest-dev libgmock-dev libbenchmark-dev \
	xvfb xauth poppler-utils fonts-dejavu-core fonts-liberation clang-format \
	unicode-data

.PHONY: setup configure build run test bench clean format format-check

setup:
	@missing=""; for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
		$$SUDO apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: setup
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
			-DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS); \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Without a display (no DISPLAY, no Wayland), the program runs inside a virtual X display.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "No display is set: starting the program under xvfb-run."; \
		xvfb-run -a $(BUILD_DIR)/bin/vexa2013; \
	else \
		$(BUILD_DIR)/bin/vexa2013; \
	fi

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

# The committed .clang-format over every C++ file of the tree.
FORMAT_FILES = $(shell find src tests bench tools -name '*.cpp' -o -name '*.h')

format: setup
	clang-format -i $(FORMAT_FILES)

# Quiet: the command line names every file.
format-check: setup
	@clang-format --dry-run -Werror $(FORMAT_FILES) && echo "Every C++ file is formatted."

clean:
	rm -rf $(BUILD_DIR)
