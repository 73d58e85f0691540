#!/usr/bin/env bash
# Installs what is missing; builds the player's build (build/release, configured as ./run.sh does) with every test
# and the benchmarks, and runs every test there; builds with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test there too; then runs the fuzz targets for a bounded time each, side by side on every core. The
# benchmarks are compiled, not run. Both builds go through the compiler cache when there is one. Each step prints
# its time (wall clock, then the processor time of all its processes).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
source scripts/compiler-cache.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# step <name> <command...>: runs the command and prints how long it took.
step() {
  local TIMEFORMAT="== $1: %0R s (processor: %0U s user, %0S s system)"
  shift
  time "$@"
}

# present_path <build>: which conversion that build's present takes on this machine (the table, or byte look-ups in
# registers); the window system's and framework's tests run again on the table path (*.plain-present).
present_path() {
  local home; home=$(mktemp -d)
  echo "== $1: $("$1/orrindel" --data "$1/demo" --home "$home" --headless --report-first-frame |
    grep -o 'present [a-z0-9]*') on this processor; the *.plain-present tests took the plain path"
  rm -rf "$home"
}

./scripts/configure-release.sh -DORRINDEL_BENCH=ON
step "Release build" cmake --build build/release -j "$jobs"
step "Release tests" ctest --test-dir build/release --output-on-failure -j "$jobs"
present_path build/release

build=build/sanitize
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DORRINDEL_SANITIZE=ON -DORRINDEL_FUZZ=ON >/dev/null
step "Sanitizer build" cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
step "Sanitizer tests" ctest --test-dir "$build" --output-on-failure -j "$jobs"
present_path "$build"
step "Fuzzing" ./scripts/run-fuzzers.sh "$build" "${ORRINDEL_FUZZ_SECONDS:-6}" "$jobs"
echo "All tests passed."
if [ -d build/test-artefacts ]; then
  echo "Test artefacts (pictures to look at):"
  find build/test-artefacts -type f | sort | sed 's/^/  /'
fi
