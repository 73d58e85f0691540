#!/usr/bin/env bash
# Installs what is missing; builds the player's build (build/release, configured as ./run.sh does) with every test
# and the benchmarks, and runs every test there; builds with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test there too; then runs each fuzz target for a bounded time. The benchmarks are compiled, not run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

./scripts/configure-release.sh -DORRINDEL_BENCH=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

build=build/sanitize
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DORRINDEL_SANITIZE=ON -DORRINDEL_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
./scripts/run-fuzzers.sh "$build" "${ORRINDEL_FUZZ_SECONDS:-20}"
echo "All tests passed."
if [ -d build/test-artefacts ]; then
  echo "Test artefacts (pictures to look at):"
  find build/test-artefacts -type f | sort | sed 's/^/  /'
fi
