#!/usr/bin/env bash
# Plays N matches in one headless process and prints the resident memory after each; fails when
# the memory still grows after the first five matches: more than 10% from match 5 to the last, beyond
# what the bodies kept for a busier moment explain. The pools keep a body for the most there were at
# once, and the crowds start bigger as the player levels up, so that share grows with the crowds, not
# with the matches played; a leak grows with the matches.
# tools/soak.sh BINARY [MATCHES]
set -euo pipefail
binary="$1"
matches="${2:-30}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$binary" --headless --autoplay --matches "$matches" --seed 5 --data-dir "$work/data" --report "$work/report.json" \
  2>"$work/log.txt"
python3 - "$work/report.json" <<'PY'
import json, sys
matches = json.load(open(sys.argv[1]))["matches"]
rss = [m["rss_mb"] for m in matches]
bodies = [m["bodies_max_so_far"] for m in matches]
print("rss_mb per match:", " ".join(f"{r:.1f}" for r in rss))
print("bodies_max_so_far per match:", " ".join(str(b) for b in bodies))
# A kept body with its share of the heap, as the --people memory estimate counts a person.
MB_PER_BODY = 0.044
if len(rss) > 5:
    allowed = rss[4] * 1.10 + (bodies[-1] - bodies[4]) * MB_PER_BODY
    if rss[-1] > allowed:
        sys.exit(f"memory still grows: {rss[4]:.1f} MB after match 5, {rss[-1]:.1f} MB after match {len(rss)} "
                 f"(bodies kept {bodies[4]} -> {bodies[-1]}, {allowed:.1f} MB allowed)")
PY
