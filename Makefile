# The two commands of the README: `make run` and `make test`. Both install what is missing first.
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: run test build deps soak bench fuzz clean format install package pot

deps:
	@scripts/install-deps

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

run: build
	$(BUILD)/bin/brellon

test: deps
	scripts/check-format
	@$(MAKE) --no-print-directory build PRESET=default
	ctest --preset default -j2
	@$(MAKE) --no-print-directory build PRESET=asan
	ctest --preset asan -j2
	scripts/fuzz smoke

# Every reader of replaceable bytes under libFuzzer (clang, ASan and UBSan), each for
# FUZZ_SECONDS; a crash leaves its reproducer in build/fuzz/crashes.
FUZZ_SECONDS ?= 600
fuzz: deps
	@$(MAKE) --no-print-directory build PRESET=default
	scripts/fuzz $(FUZZ_SECONDS)

# Installs the game under PREFIX (default /usr/local), staged under DESTDIR when that is set:
# `sudo make install`, or `make install PREFIX=/usr DESTDIR=/tmp/stage` for a packager.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, brellon_VERSION_ARCH.deb in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

# Every performance figure against its baseline, on the release build (with debug info).
bench: deps
	@$(MAKE) --no-print-directory build PRESET=default
	bench/run.sh build/default

# A long monkey run: a million seeded random actions, every invariant checked after each one.
soak: build
	$(BUILD)/bin/brellon-monkey --actions 1000000

# Refreshes po/brellon.pot, the template of every catalogue, from the texts marked in the
# sources; then `msgmerge --update po/LANG.po po/brellon.pot` brings each catalogue up to date.
pot:
	scripts/update-pot

# Reformats every C++ source with the repository's .clang-format.
format:
	find src tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
