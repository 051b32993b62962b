# Two everyday commands: `make run` (PORT= optional) and `make test`.
PORT ?=
PRESET ?= release
DEPS := cmake ninja-build g++ libgtest-dev libgmock-dev libcrypt-dev clang-format
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build run test test-sanitize format format-check clean

deps:
	@missing=$$(for p in $(DEPS); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing: $$missing"; \
		$(SUDO) apt-get update -q && $(SUDO) apt-get install -y -q $$missing; \
	fi

build: deps
	@[ -f build/$(PRESET)/build.ninja ] || cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)

run: build
	scripts/run.sh $(PORT)

test: build
	ctest --preset $(PRESET)

test-sanitize:
	$(MAKE) test PRESET=sanitize

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
