#!/usr/bin/env bash
# Runs every fuzz target for a bounded time from the checked-in seed corpus.
# tools/run-fuzz.sh BUILD_DIR SECONDS_PER_TARGET [SEED]
# With a seed (the test command passes 1) a run explores the same inputs in the same order on every
# machine, so a slower machine only stops earlier on the same path; 0 picks a new seed each run.
# New inputs go to BUILD_DIR/corpus/<target> (the checked-in seeds are only read); a crash leaves
# its input in BUILD_DIR/artifacts/ and fails the run.
set -euo pipefail
build="$1"
seconds="$2"
seed="${3:-0}"
here="$(cd "$(dirname "$0")/.." && pwd)"
status=0
for target in table_reader arena_reader prefs_store navmesh_data host_answer message_catalog; do
  work="$build/corpus/$target"
  mkdir -p "$work" "$build/artifacts"
  echo -n "fuzz_$target, ${seconds}s: "
  if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target-" "$work" "$here/tests/fuzz/corpus/$target" \
      >"$build/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target found a fault; see $build/fuzz_$target.log and $build/artifacts/" >&2
    tail -n 40 "$build/fuzz_$target.log" >&2
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/fuzz_$target.log" | tr '\n' ' '
  echo
done
exit $status
