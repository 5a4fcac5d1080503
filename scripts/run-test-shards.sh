#!/usr/bin/env bash
# Runs GoogleTest executables in three shards each, JOBS processes at a time, so that a long test
# executable does not leave a core idle; a shard's output is shown when it fails, and the run
# stops there.
#   run-test-shards.sh JOBS FOLDER TEST...
set -uo pipefail
jobs=$1 folder=$2
shift 2
run_shard() {
    local folder=$1 test=$2 shard=$3 log
    log=$(mktemp)
    if GTEST_TOTAL_SHARDS=3 GTEST_SHARD_INDEX=$shard "$folder/$test" --gtest_brief=1 >"$log" 2>&1; then
        echo "$test (shard $shard of 3): $(grep -E '^\[==========\]' "$log" | tail -1 | sed 's/^\[=*\] *//')"
        rm -f "$log"
    else
        echo "$test (shard $shard of 3) FAILED:"
        cat "$log"
        rm -f "$log"
        return 255  # xargs stops at the first failure
    fi
}
export -f run_shard
for test in "$@"; do
    for shard in 0 1 2; do echo "$test $shard"; done
done | xargs -P "$jobs" -L 1 bash -c 'run_shard "$0" "$1" "$2"' "$folder"
