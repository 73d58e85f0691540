#!/usr/bin/env bash
# Configures the player's build in build/release: the default compiler, Release. ./run.sh builds the game there and
# ./test.sh builds and tests everything there. Further arguments (-D options) go to cmake; options given once stay.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
