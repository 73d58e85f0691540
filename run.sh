#!/usr/bin/env bash
# Installs what is missing, builds the game, its tools and its demo data (no tests, no benchmarks), and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
source scripts/compiler-cache.sh
./scripts/configure-release.sh
cmake --build build/release --target orrindel orr_harness
exec build/release/orrindel --data build/release/demo "$@"
