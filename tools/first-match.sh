#!/usr/bin/env bash
# A newcomer's first match over many seeds, each from a fresh player record: how long an idle
# player (presses Play, never steers) lives, how many players die in the first 10 s (idle and with
# the autopilot), the autopilot's average rank, and how many interstitials a default run shows.
# tools/first-match.sh BINARY [FIRST_SEED] [LAST_SEED] [RANK_SEEDS]; THRONG_FLAGS adds flags to every run
set -euo pipefail
binary="$1"
first="${2:-1}"
last="${3:-50}"
rankSeeds="${4:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play() {  # mode seed
  local mode="$1" seed="$2" flags=()
  [ "$mode" = autoplay ] && flags=(--autoplay)
  "$binary" --headless "${flags[@]}" ${THRONG_FLAGS:-} --matches 1 --seed "$seed" --data-dir "$work/$mode-$seed" \
    --report "$work/$mode-$seed.json" 2>/dev/null
}
export -f play
export binary work THRONG_FLAGS
for mode in idle autoplay; do
  seq "$first" "$last" | xargs -P 4 -I{} bash -c "play $mode {}"
done

python3 - "$work" "$first" "$last" "$rankSeeds" <<'PY'
import json, os, re, statistics, sys
work, first, last, rank_seeds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
seeds = range(first, last + 1)

def match(mode, seed):
    return json.load(open(f"{work}/{mode}-{seed}.json"))["matches"][0]

def player(m):
    return next(e for e in m["ranking"] if e["self"])

def lived(m):  # s of fight the player lived; a player alive at the end lived the whole match
    return m["game_seconds"] if player(m)["state"] == "Dead" else float("inf")

INTERSTITIAL = re.compile(r"tapId : (8_266|8_267|8_304)  ev: LoggingImpression")

def interstitials(mode, seed):  # the host reports an impression when an ad goes on screen
    path = f"{work}/{mode}-{seed}/throng.log"
    return sum(1 for line in open(path) if INTERSTITIAL.search(line)) if os.path.exists(path) else 0

for mode in ("idle", "autoplay"):
    times = [lived(match(mode, s)) for s in seeds]
    early = [s for s, t in zip(seeds, times) if t < 10]
    dead = sorted(t for t in times if t != float("inf"))
    median = statistics.median(times)
    print(f"{mode}: seeds {first}-{last}; deaths in the first 10 s: {len(early)} {early}; "
          f"died in the match: {len(dead)}; median survival: "
          + ("whole match" if median == float("inf") else f"{median:.1f} s")
          + f"; interstitials shown: {sum(interstitials(mode, s) for s in seeds)}")
ranks = [player(match("autoplay", s))["rank"] for s in range(first, first + rank_seeds)]
print(f"autoplay average rank over seeds {first}-{first + rank_seeds - 1}: {statistics.mean(ranks):.2f} {ranks}")
PY
