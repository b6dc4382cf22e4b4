#!/usr/bin/env bash
# Plays N matches in one headless process and prints the resident memory after each; fails when
# the memory still grows after the first five matches (more than 10% from match 5 to the last).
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
rss = [m["rss_mb"] for m in json.load(open(sys.argv[1]))["matches"]]
print("rss_mb per match:", " ".join(f"{r:.1f}" for r in rss))
if len(rss) > 5 and rss[-1] > rss[4] * 1.10:
    sys.exit(f"memory still grows: {rss[4]:.1f} MB after match 5, {rss[-1]:.1f} MB after match {len(rss)}")
PY
