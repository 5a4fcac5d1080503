#!/usr/bin/env python3
"""Two builds of the prepared search over a grid benchmark set, interleaved (not run by CI).

Runs `gppc_scenarios --prepared-only` of build A, then of build B, map by map, for a number of
rounds, so that both see the same load on a shared machine; prints per map the median over the
rounds of each build's mean and 95th-percentile time per problem, the factor A over B, and the
most costs either build got wrong in any round. Build the older program from its own tree
(the harness's source copied in where it predates it), both with the same flags.

  bench/gppc_compare.py OLD/build/bench/gppc_scenarios build/bench/gppc_scenarios \\
      --dir ../shared/data/gppc2014 --rounds 3
"""

import argparse
import os
import statistics
import subprocess
import sys


def run_map(program, folder, scen):
    """One map's line of `gppc_scenarios`: (mean us, p95 us, differing)."""
    out = subprocess.run([program, "--prepared-only", folder, scen], check=True, capture_output=True, text=True).stdout
    fields = out.strip().splitlines()[-1].split()
    if len(fields) < 14:
        raise RuntimeError(f"{program} on {scen}: {out.strip()}")
    # map, size, problems, prep ms, prep cpu, peak MB, held MB, mean us, p95 us, A*, JPS, A*/pr,
    # JPS/pr, diff, ...
    return float(fields[7]), float(fields[8]), int(fields[13])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("a", help="gppc_scenarios of build A (the older, say)")
    parser.add_argument("b", help="gppc_scenarios of build B")
    parser.add_argument("--dir", default=os.environ.get("KESTROW_GPPC_DIR"), help="the set's folder")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("maps", nargs="*", help="map names (default: every .scen of the folder)")
    args = parser.parse_args()
    if not args.dir:
        parser.error("no folder: --dir or KESTROW_GPPC_DIR")
    maps = args.maps or sorted(f[: -len(".map.scen")] for f in os.listdir(args.dir) if f.endswith(".map.scen"))
    runs = {m: {"a": [], "b": []} for m in maps}
    for _ in range(args.rounds):
        for m in maps:
            runs[m]["a"].append(run_map(args.a, args.dir, m))
            runs[m]["b"].append(run_map(args.b, args.dir, m))
    print(f"{'map':22} {'A mean':>8} {'B mean':>8} {'A/B':>6} {'A p95':>8} {'B p95':>8} {'diff A':>6} {'diff B':>6}")
    for m in maps:
        a, b = runs[m]["a"], runs[m]["b"]
        mean_a, mean_b = statistics.median(r[0] for r in a), statistics.median(r[0] for r in b)
        p95_a, p95_b = statistics.median(r[1] for r in a), statistics.median(r[1] for r in b)
        print(f"{m:22} {mean_a:8.1f} {mean_b:8.1f} {mean_a / mean_b:6.2f} {p95_a:8.1f} {p95_b:8.1f} "
              f"{max(r[2] for r in a):6} {max(r[2] for r in b):6}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
