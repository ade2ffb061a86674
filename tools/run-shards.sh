#!/usr/bin/env bash
# Runs a GoogleTest program split into N shards side by side, each shard's
# tests in one process in a random order. Prints a failing shard's output and
# exits non-zero if any shard fails.
# Usage: tools/run-shards.sh N program [gtest arguments...]
set -u
shards=$1; shift
program=$1; shift
logs=$(mktemp -d)
pids=()
for ((i = 0; i < shards; i++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$program" "$@" >"$logs/$i.log" 2>&1 &
    pids+=($!)
done
status=0
for ((i = 0; i < shards; i++)); do
    if ! wait "${pids[$i]}"; then
        echo "---- shard $i of $shards failed:"
        cat "$logs/$i.log"
        status=1
    else
        tail -n 3 "$logs/$i.log"
    fi
done
rm -rf "$logs"
exit $status
