#!/usr/bin/env bash
# Plays demo scenarios computer against computer over a run of seeds, several games at once, and prints how often
# side 0 came out of each with a decisive win, a marginal win or a defeat (the harness's result words), and how many
# games were settled in their first two turns (early).
#
#   tools/harness/results.sh [-b BUILD] [-d DATA] [-f FIRST] [-s SEEDS] [-j JOBS] [-c] SCENARIO... [-- HARNESS OPTIONS]
#
# BUILD is the build folder holding tools/orr_harness and the demo data (default build/release), DATA another data
# folder to play (one the demo builder wrote; default BUILD/demo), SEEDS the number of seeds, FIRST..FIRST+SEEDS-1
# (default 20 seeds from 1), JOBS the games played at once (default 3); -c loads each scenario as a campaign's next
# step loads it (the harness's --campaign). Options after -- go to every game (--difficulty D, --max-turns T). A game
# that fails its checks is counted apart and named on standard error.
set -euo pipefail

build=build/release
seeds=20
first=1
jobs=3
extra=()
data=
while getopts "b:d:f:s:j:c" option; do
    case $option in
    b) build=$OPTARG ;;
    d) data=$OPTARG ;;
    f) first=$OPTARG ;;
    s) seeds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    c) extra+=(--campaign) ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
scenarios=()
while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then
        shift
        extra+=("$@")
        break
    fi
    scenarios+=("$1")
    shift
done
if [ ${#scenarios[@]} -eq 0 ]; then
    sed -n '2,12p' "$0" >&2
    exit 2
fi
harness=$build/tools/orr_harness
data=${data:-$build/demo}
[ -x "$harness" ] || { echo "no harness at $harness" >&2; exit 2; }
last_seed=$((first + seeds - 1))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {
    "$HARNESS" --data "$DATA" --scenario "$1" --seed "$2" $EXTRA > "$WORK/$1-$2" 2>&1 || true
}
export -f play
export HARNESS=$harness DATA=$data WORK=$work EXTRA="${extra[*]}"
for scenario in "${scenarios[@]}"; do
    for seed in $(seq "$first" "$last_seed"); do
        echo "$scenario $seed"
    done
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' play

printf '%-8s %8s %8s %8s %9s %6s %6s\n' scenario decisive marginal defeat undecided failed early
for scenario in "${scenarios[@]}"; do
    decisive=0 marginal=0 defeat=0 undecided=0 failed=0 early=0
    for seed in $(seq "$first" "$last_seed"); do
        last=$(tail -n 1 "$work/$scenario-$seed" 2>/dev/null || true)
        case $last in
        *" decided 1 "*|*" decided 2 "*) early=$((early + 1)) ;;
        esac
        case $last in
        *FAILED*|"") failed=$((failed + 1)); echo "scenario $scenario seed $seed: $last" >&2 ;;
        *"result decisive"*) decisive=$((decisive + 1)) ;;
        *"result marginal"*) marginal=$((marginal + 1)) ;;
        *"result defeat"*) defeat=$((defeat + 1)) ;;
        *) undecided=$((undecided + 1)) ;;
        esac
    done
    printf '%-8s %8d %8d %8d %9d %6d %6d\n' "$scenario" "$decisive" "$marginal" "$defeat" "$undecided" "$failed" \
        "$early"
done
