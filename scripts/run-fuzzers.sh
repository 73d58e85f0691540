#!/usr/bin/env bash
# Runs every fuzz target in a build tree for a bounded time on a copy of its seed corpus, as many side by side as
# the machine has cores (each target still fuzzes for the whole time on a core of its own).
set -euo pipefail
build=$1
seconds=${2:-20}
jobs=${3:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz targets built." >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fuzz_one <target>: fuzzes one target; prints its last status line, or its log's end and fails.
fuzz_one() {
  local t=$1 name corpus
  name=$(basename "$t")
  name=${name#fuzz_}
  corpus="$work/$name"
  mkdir -p "$corpus"
  if [ -d "$root/fuzz/corpus/$name" ]; then cp -r "$root/fuzz/corpus/$name/." "$corpus/"; fi
  if ! "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$corpus" \
      > "$work/$name.log" 2>&1; then
    { tail -n 60 "$work/$name.log"; echo "fuzz target $name failed"; } >&2
    return 1
  fi
  echo "== fuzzed $name for ${seconds}s: $(grep -E '^Done|#[0-9]+ *DONE' "$work/$name.log" | tail -n 1 || true)"
}
export -f fuzz_one
export work root seconds

echo "Fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
# xargs runs them all and reports a failure of any one (status 123) once they have ended.
printf '%s\0' "${targets[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'fuzz_one "$1"' fuzz_one
