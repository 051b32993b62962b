# Two everyday commands: `make run` (PORT= optional) and `make test`.
PORT ?=
PRESET ?= release
DEPS := cmake ninja-build g++ libgtest-dev libgmock-dev libcrypt-dev clang-format
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The fuzz targets: `make fuzz` builds them with clang and runs each for
# FUZZ_SECONDS; FUZZ_ARGS go to every run (say -fork=4 -ignore_crashes=1).
FUZZ_DEPS := clang libclang-rt-14-dev
FUZZERS := files connection progs
FUZZ_SECONDS ?= 20
FUZZ_ARGS ?=
FUZZ_DIR := $(CURDIR)/build/fuzz

.PHONY: deps fuzz-deps build run test test-sanitize fuzz bench tidy format format-check clean

deps:
	@$(call install,$(DEPS))

fuzz-deps: deps
	@$(call install,$(FUZZ_DEPS))

define install
missing=$$(for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
if [ -n "$$missing" ]; then \
	echo "Installing: $$missing"; \
	$(SUDO) apt-get update -q && $(SUDO) apt-get install -y -q $$missing; \
fi
endef

build: deps
	@[ -f build/$(PRESET)/build.ninja ] || cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)

run: build
	scripts/run.sh $(PORT)

test: build
	ctest --preset $(PRESET)

test-sanitize:
	$(MAKE) test PRESET=sanitize

# The benchmark's table (docs/performance.md); BENCH_ARGS=--quick for a short run.
BENCH_ARGS ?=
bench: build
	cmake --build --preset $(PRESET) --target verdane_bench
	build/$(PRESET)/verdane_bench $(BENCH_ARGS)

# Each target keeps what it learnt in build/fuzz/corpus/<name>; a finding is
# written to build/fuzz/ and ends the run with a failure.
fuzz: fuzz-deps
	@[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	@for f in $(FUZZERS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$f; \
		extra=; [ $$f = files ] && extra="$(CURDIR)/data/area $(CURDIR)/data/system"; \
		echo "Fuzzing $$f for $(FUZZ_SECONDS) s"; \
		$(FUZZ_DIR)/$${f}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -close_fd_mask=2 \
			-print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_ARGS) \
			$(FUZZ_DIR)/corpus/$$f $(CURDIR)/tests/fuzz/seeds/$$f $$extra > $(FUZZ_DIR)/$$f.log 2>&1; \
		status=$$?; \
		if [ $$status != 0 ]; then grep -v '^#[0-9]' $(FUZZ_DIR)/$$f.log; exit 1; fi; \
		grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' $(FUZZ_DIR)/$$f.log; \
	done

# clang-tidy over src/ with the checks of .clang-tidy. It reads a compile
# database of its own, without the precompiled header that clang cannot read.
tidy: deps
	@$(call install,clang-tidy)
	@[ -f build/tidy/build.ninja ] || cmake -S . -B build/tidy -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
		-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
	run-clang-tidy -p build/tidy -quiet '$(CURDIR)/src/' 2>&1 | grep -v '^clang-tidy\|warnings generated' \
		| tee build/tidy/report.txt
	@! grep -q 'warning:\|error:' build/tidy/report.txt

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
