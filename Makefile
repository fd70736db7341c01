# KINFOLIO: the two set-up commands are `make run` and `make test`.
BUILD   ?= build
PACKAGES = g++ cmake ninja-build libgtest-dev libgmock-dev libncurses-dev libbenchmark-dev tmux
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build programs test run bench clean

all: build

# Install what a fresh machine may lack (Debian packages, as root).
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Everything: programs, tests, benchmarks.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The five programs only.
programs: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target programs -j $(JOBS)

# Every test, on a build where a compiler warning is an error.
test: deps $(BUILD)/build.ninja
	cmake -S . -B $(BUILD) -DKNF_WARNINGS_AS_ERRORS=ON > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Start the suite on the sample tree, in a demo folder of its own.
run: programs
	@mkdir -p demo
	@if ! ls demo | grep -qi '\.nam$$'; then cp sample/* demo/ 2>/dev/null || true; fi
	@if [ -x $(BUILD)/bin/kinfolio ]; then $(BUILD)/bin/kinfolio demo; \
	else echo "The KINFOLIO suite is not built yet: no kinfolio program in $(BUILD)/bin."; fi

bench: build
	@for b in bench/*.sh; do [ -x "$$b" ] && BUILD=$(BUILD) "$$b"; done; true

clean:
	rm -rf $(BUILD)
