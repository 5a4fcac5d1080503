#!/usr/bin/env bash
# Times npm pathfinding's AStarFinder beside Kestrow's octile A* on the maps and problems of
# bench_grid_search, in one run, and prints per map the time per problem of each and their
# ratio. The peer walks the same rule (eight directions, a diagonal only when both cells beside
# it are free, diagonal cost the square root of 2, octile estimate); it marks the grid's nodes
# as it searches, so each problem gets a fresh clone of the grid, made outside the timed region.
# Not run by CI: it installs the peer from the npm registry into a temporary folder.
#
#   bench/peers/run-pathfinding.sh [BUILD_DIR]     (default build; needs bench_grid_search built)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench="${1:-build}/bench/bench_grid_search"
[ -x "$bench" ] || { echo "no $bench: build the benchmarks first (make build)" >&2; exit 2; }
command -v node >/dev/null && command -v npm >/dev/null || { echo "node and npm are needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm init -y >/dev/null && npm install --silent --no-audit --no-fund pathfinding@0.4.18 >/dev/null)
mkdir "$work/maps"
"$bench" --write-problems="$work/maps"

# Both sides measured back to back; Kestrow's figure is the median of 5 repetitions.
"$bench" --benchmark_filter='^BM_AStar/' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$work/kestrow.json"
NODE_PATH="$work/node_modules" node "$here/pathfinding-astar.js" "$work/maps" "$work/kestrow.json"
