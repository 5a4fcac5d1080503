#!/usr/bin/env bash
# Times npm l1-path-finder beside Kestrow's prepared search on four directions, on the maps and
# problems of bench_grid_search, in one run: every problem is searched by both in turn, each
# side timing its own search, and the path lengths must agree. Prints per map the preparation
# of each, the time per problem of each and their ratio.
# Not run by CI: it installs the peer from the npm registry into a temporary folder.
#
#   bench/peers/run-l1-path-finder.sh [BUILD_DIR] [ROUNDS]   (default build, 20; needs bench_prepared_peer built)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench="${1:-build}/bench/bench_prepared_peer"
rounds="${2:-20}"
[ -x "$bench" ] || { echo "no $bench: build the benchmarks first (make build)" >&2; exit 2; }
command -v node >/dev/null && command -v npm >/dev/null || { echo "node and npm are needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm init -y >/dev/null && npm install --silent --no-audit --no-fund l1-path-finder@1.0.0 ndarray@1 >/dev/null)
NODE_PATH="$work/node_modules" "$bench" --rounds "$rounds" -- node "$here/l1-path-finder.js"
