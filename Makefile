# The two commands: `make run` and `make test`. Both install what is missing
# (scripts/setup.sh); `make run` builds only what it runs, `make test` builds
# everything.

BUILD      ?= build
JOBS       ?= $(shell nproc)
GEN        := -G Ninja
NATIVE     := $(BUILD)/native
ASAN       := $(BUILD)/asan
WIN        := $(BUILD)/win
DIST       := $(BUILD)/dist
FUZZ_SECONDS ?= 600

.PHONY: all setup configure-native configure-win native asan win app dist test run bench fuzz clean

all: dist

setup:
	@bash scripts/setup.sh

configure-native: setup
	@cmake -S . -B $(NATIVE) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure-win: setup
	@cmake -S . -B $(WIN) $(GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null

native: configure-native
	@cmake --build $(NATIVE) -j $(JOBS)

asan: setup
	@cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

win: configure-win
	@cmake --build $(WIN) -j $(JOBS)

# The folder the program runs from: the program, its factory database and its
# help file, and nothing else built (the native qvx that makes data.qvx aside).
app: configure-native configure-win
	@cmake --build $(NATIVE) -j $(JOBS) --target factory_database quillon_help
	@cmake --build $(WIN) -j $(JOBS) --target QuillonConverter
	@mkdir -p $(DIST)
	@cp $(WIN)/mainwindow/QuillonConverter.exe $(DIST)/
	@cp $(NATIVE)/resources/data/data.qvx $(DIST)/
	@cp $(NATIVE)/resources/help/quillonconverter.chm $(DIST)/

# Everything, plus what a Windows user is given: the portable zip and the
# installer, in $(DIST) beside the program's folder.
dist: native win app
	@QUILLON_BUILD=$(BUILD) bash scripts/package.sh

test: dist asan
	@QUILLON_BUILD=$(BUILD) bash scripts/run-tests.sh

run: app
	@QUILLON_BUILD=$(BUILD) bash scripts/run.sh

# Every benchmark, native and (under Wine) Windows; figures only.
bench: native win
	@QUILLON_BUILD=$(BUILD) bash scripts/bench.sh

# Fuzzes the .qvx reader for FUZZ_SECONDS (default 10 minutes); see scripts/fuzz.sh.
fuzz: native
	@QUILLON_BUILD=$(BUILD) bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
