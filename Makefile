# KINFOLIO: the two set-up commands are `make run` and `make test`.
BUILD   ?= build
PACKAGES = g++ cmake ninja-build libgtest-dev libgmock-dev libncurses-dev libbenchmark-dev tmux clang python3
# Wanted but not required: the browser test of the web site is skipped (with
# a message) where Debian's chromium cannot be installed.
OPTIONAL_PACKAGES = chromium
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build programs test run bench clean sanitize fuzz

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
	@for p in $(OPTIONAL_PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 && continue; \
	  echo "Installing: $$p"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  ( $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$p ) \
	    || echo "Could not install $$p: the tests that need it are skipped."; \
	done

# One build folder, one set of flags for `make run`, `make test` and the
# rest: `make test` after `make run` compiles only what the tests add. A
# warning is an error everywhere, so the build stays free of them.
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNF_WARNINGS_AS_ERRORS=ON

$(BUILD)/build.ninja: CMakeLists.txt | deps
	$(CONFIGURE)

# Everything: programs, tests, benchmarks.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The five programs only.
programs: deps $(BUILD)/build.ninja
	$(CONFIGURE) > /dev/null
	cmake --build $(BUILD) --target programs -j $(JOBS)

# Every test. The test files themselves are compiled without optimisation
# (CMakeLists.txt says why); everything else is the build `make run` made.
test: deps $(BUILD)/build.ninja
	@# A build folder configured by hand with other settings gets these.
	$(CONFIGURE) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Start the suite on the sample tree, in a demo folder of its own.
run: programs
	@mkdir -p demo
	@if ! ls demo | grep -qi '\.nam$$'; then cp sample/* demo/ 2>/dev/null || true; fi
	@if [ -x $(BUILD)/bin/kinfolio ]; then $(BUILD)/bin/kinfolio demo; \
	else echo "The KINFOLIO suite is not built yet: no kinfolio program in $(BUILD)/bin."; fi

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (gcc) in build-sanitize, and every test run there.
SANITIZE_BUILD ?= build-sanitize
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DKNF_TEST_TIMEOUT=1500 > /dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets (fuzz/*_fuzz.cc) built with clang, ASan and UBSan in
# build-fuzz, each run for FUZZ_SECONDS on a copy of its corpus (new inputs
# stay in build-fuzz/corpus; crashes go to build-fuzz/crashes).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DKNF_FUZZ=ON > /dev/null
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/crashes
	@# Absolute paths: each target works in a scratch directory of its own.
	@for f in fuzz/*_fuzz.cc; do t=$$(basename $$f .cc); n=$${t%_fuzz}; \
	  out=$(abspath $(FUZZ_BUILD)); mkdir -p $$out/corpus/$$n; echo "== $$t for $(FUZZ_SECONDS) s"; \
	  $$out/bin/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=2048 \
	    -artifact_prefix=$$out/crashes/$$n- $$out/corpus/$$n $(CURDIR)/fuzz/corpus/$$n || exit 1; \
	done

bench: build
	@for b in bench/*.sh; do [ -x "$$b" ] && BUILD=$(BUILD) "$$b"; done; true

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
