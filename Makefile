# The two commands of the README. Each one prepares a fresh machine itself.
BUILD    ?= build
CMAKEFLAGS ?=
PREFIX   ?= /usr/local
PACKAGES := cmake ninja-build g++ libsqlite3-dev libfreetype-dev libfontconfig-dev \
            fonts-dejavu-core fonts-dejavu-extra libpng-dev libsdl2-dev binutils-mingw-w64-x86-64 \
            g++-mingw-w64-x86-64 libgtest-dev libbenchmark-dev python3 nlohmann-json3-dev libcli11-dev xvfb xauth libxtst-dev \
            libsodium-dev clang libclang-rt-dev ccache

.PHONY: run test build deps bench screenshots docs clean install

run: build
	./tools/run-main.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

# pocket and the device's programs under $(PREFIX)/lib/pocket, pocket on the
# PATH as $(PREFIX)/bin/pocket.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	./$(BUILD)/bin/pocket-bench

# Every picture in docs/ made again (a test checks they are current).
docs: build
	./tools/docs.sh $(BUILD)

# The wizard's pictures in docs/screenshots, after a page changed.
screenshots: build
	./tools/screenshots.sh $(BUILD)

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja $(CMAKEFLAGS)
	cmake --build $(BUILD)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

clean:
	rm -rf $(BUILD)

.PHONY: gallery-shot
gallery-shot: build
	./tools/gallery-shot.sh $(BUILD)

.PHONY: reminder-shot
reminder-shot: build
	./tools/reminder-shot.sh $(BUILD)
