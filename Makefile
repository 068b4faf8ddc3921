# The two commands: `make run` and `make test`. Both install what is missing
# (scripts/setup.sh) and build everything first.

BUILD      ?= build
JOBS       ?= $(shell nproc)
GEN        := -G Ninja
NATIVE     := $(BUILD)/native
ASAN       := $(BUILD)/asan
WIN        := $(BUILD)/win
DIST       := $(BUILD)/dist
FUZZ_SECONDS ?= 600

.PHONY: all setup native asan win dist test run bench fuzz clean

all: dist

setup:
	@bash scripts/setup.sh

native: setup
	@cmake -S . -B $(NATIVE) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

asan: setup
	@cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

win: setup
	@cmake -S . -B $(WIN) $(GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
	@cmake --build $(WIN) -j $(JOBS)

# The folder the program runs from: the program, its factory database and its help file.
dist: native win
	@mkdir -p $(DIST)
	@cp $(WIN)/mainwindow/QuillonConverter.exe $(DIST)/
	@cp $(NATIVE)/resources/data/data.qvx $(DIST)/
	@if [ -f $(NATIVE)/resources/help/quillonconverter.chm ]; then cp $(NATIVE)/resources/help/quillonconverter.chm $(DIST)/; fi

test: dist asan
	@QUILLON_BUILD=$(BUILD) bash scripts/run-tests.sh

run: dist
	@QUILLON_BUILD=$(BUILD) bash scripts/run.sh

# Every benchmark, native and (under Wine) Windows; figures only.
bench: native win
	@QUILLON_BUILD=$(BUILD) bash scripts/bench.sh

# Fuzzes the .qvx reader for FUZZ_SECONDS (default 10 minutes); see scripts/fuzz.sh.
fuzz: native
	@QUILLON_BUILD=$(BUILD) bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
