#!/usr/bin/env python3
"""The level solver over Debian's cavepacker-data level sets (not run by CI).

Installs cavepacker-data when missing, runs `kestrow-cli solve-level` on every level of each
set (one .sok file a level) with a per-level time limit, replays every solution with
`kestrow-cli replay`, and prints per set: levels, solved, proven unsolvable, left at the time
or memory limit, the median and total time, the largest resident memory of a run, and the
pushes and moves against the solutions shipped beside the levels (.sol files, lower-case
run-length LURD). With --optimal pushes it also counts the levels proven push-optimal and
those whose pushes exceed the shipped solution's (which a proof makes impossible).

  nice bench/solve_level_sets.py --sets microban --time-limit 10
  nice bench/solve_level_sets.py --sets original --time-limit 60 --jobs 2
  bench/solve_level_sets.py --sets microban2 --first 20 --time-limit 2   # a quick look
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

SETS = {  # name: (file name prefix, what the set is)
    "original": ("xsokoban", "the 90 original levels"),
    "microban": ("microban01_", "Microban, 155 levels"),
    "microban2": ("microban02_", "Microban II, 135 levels"),
    "sasquatch": ("sasquatch0", "Sasquatch, 450 levels"),
    "gri": ("gri0", "GRIGoRusha, 140 levels"),
}


def level_folder():
    """Where cavepacker-data put its .sok files, installing the package when it is missing."""
    listing = subprocess.run(["dpkg", "-L", "cavepacker-data"], capture_output=True, text=True)
    if listing.returncode != 0:
        apt = ["apt-get", "install", "-y", "cavepacker-data"]
        if os.geteuid() != 0:
            apt.insert(0, "sudo")
        subprocess.run(apt, check=True)
        listing = subprocess.run(["dpkg", "-L", "cavepacker-data"], capture_output=True, text=True, check=True)
    for path in listing.stdout.splitlines():
        if path.endswith(".sok"):
            return os.path.dirname(path)
    sys.exit("cavepacker-data holds no .sok files")


def expand_runs(text):
    """'3r2U' -> 'rrrUU', '2(lu)' -> 'lulu': the shipped solutions count repeats."""
    group = re.compile(r"(\d*)\(([^()]*)\)")
    while "(" in text:
        text = group.sub(lambda m: m.group(2) * int(m.group(1) or 1), text)
    return "".join(letter * int(count or 1) for count, letter in re.findall(r"(\d*)([lurdLURD])", text))


def shipped_figures(sok_path, sol_path):
    """(pushes, moves) of the shipped solution, played on the level here; None when it is not legal."""
    if not os.path.exists(sol_path):
        return None
    rows = [line.rstrip("\n") for line in open(sok_path, encoding="latin-1")
            if line.strip() and not line.lstrip().startswith(";") and set(line.strip()) <= set("#@+$*. -_")]
    walls, boxes, man = set(), set(), None
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == "#":
                walls.add((r, c))
            if ch in "$*":
                boxes.add((r, c))
            if ch in "@+":
                man = (r, c)
    steps = {"l": (0, -1), "u": (-1, 0), "r": (0, 1), "d": (1, 0)}
    pushes = moves = 0
    for letter in expand_runs(open(sol_path, encoding="latin-1").read()).lower():
        dr, dc = steps[letter]
        to = (man[0] + dr, man[1] + dc)
        if to in walls:
            return None
        if to in boxes:
            beyond = (to[0] + dr, to[1] + dc)
            if beyond in walls or beyond in boxes:
                return None
            boxes.remove(to)
            boxes.add(beyond)
            pushes += 1
        man = to
        moves += 1
    return pushes, moves


def run_level(cli, sok, args):
    """The solver's JSON line for the level and the run's largest resident memory in MB."""
    command = [cli, "solve-level", sok, "--json", "--time-limit", str(args.time_limit), "--memory", str(args.memory),
               "--jobs", str(args.jobs), "--optimal", args.optimal]
    with tempfile.TemporaryFile() as out:
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(process.pid, 0)
        out.seek(0)
        text = out.read().decode("utf-8", "replace").strip()
    line = json.loads(text.splitlines()[0]) if text else {"solved": False, "result": "crashed", "time_ms": 0, "states": 0}
    return line, usage.ru_maxrss / 1024.0


def replays(cli, sok, lurd):
    return subprocess.run([cli, "replay", "--lurd", lurd, sok], capture_output=True).returncode == 0


def run_set(name, folder, args):
    prefix, what = SETS[name]
    levels = sorted(f for f in os.listdir(folder) if f.startswith(prefix) and f.endswith(".sok"))
    if args.first:
        levels = levels[:args.first]
    rows = []
    for index, file_name in enumerate(levels, 1):
        sok = os.path.join(folder, file_name)
        line, rss = run_level(args.cli, sok, args)
        shipped = shipped_figures(sok, sok[:-4] + ".sol")
        row = {"file": file_name, "result": line.get("result"), "solved": line.get("solved", False),
               "pushes": line.get("pushes"), "moves": line.get("moves"), "states": line.get("states"),
               "time_ms": line.get("time_ms", 0), "optimal": line.get("optimal", False), "rss_mb": rss,
               "shipped": shipped, "replays": None}
        if row["solved"]:
            row["replays"] = replays(args.cli, sok, line["lurd"])
        rows.append(row)
        if args.verbose:
            print(f"  {name} {index}/{len(levels)} {file_name} {row['result']} pushes={row['pushes']} "
                  f"shipped={shipped} time_ms={row['time_ms']:.0f} states={row['states']} rss_mb={rss:.0f}", flush=True)
    return what, rows


def summary(name, what, rows, args):
    solved = [r for r in rows if r["solved"]]
    times = [r["time_ms"] for r in rows]
    compared = [r for r in solved if r["shipped"]]
    print(f"{name} ({what}): time limit {args.time_limit} s, --jobs {args.jobs}, --optimal {args.optimal}, "
          f"--memory {args.memory} MB")
    print(f"  levels {len(rows)}  solved {len(solved)}  unsolvable {sum(r['result'] == 'unsolvable' for r in rows)}  "
          f"left at time {sum(r['result'] == 'time-limit' for r in rows)}  "
          f"left at memory {sum(r['result'] == 'memory-limit' for r in rows)}  "
          f"other {sum(r['result'] not in ('solved', 'unsolvable', 'time-limit', 'memory-limit') for r in rows)}")
    if times:
        print(f"  median {statistics.median(times):.0f} ms  total {sum(times) / 1000:.1f} s  "
              f"largest resident memory {max(r['rss_mb'] for r in rows):.0f} MB")
    print(f"  replayed {sum(bool(r['replays']) for r in solved)} of {len(solved)} solutions")
    if compared:
        pushes = sum(r["pushes"] for r in compared)
        moves = sum(r["moves"] for r in compared)
        shipped_pushes = sum(r["shipped"][0] for r in compared)
        shipped_moves = sum(r["shipped"][1] for r in compared)
        fewer = sum(r["pushes"] <= r["shipped"][0] for r in compared)
        print(f"  against the shipped solutions ({len(compared)} levels): pushes {pushes} vs {shipped_pushes}, "
              f"moves {moves} vs {shipped_moves}; pushes at most the shipped on {fewer}")
    if args.optimal == "pushes":
        proven = [r for r in solved if r["optimal"]]
        over = [r["file"] for r in proven if r["shipped"] and r["pushes"] > r["shipped"][0]]
        print(f"  proven push-optimal {len(proven)}; of those, more pushes than shipped: {len(over)} {' '.join(over)}")
    left = [r["file"] + ":" + str(r["result"]) for r in rows if not r["solved"]]
    if left:
        print("  not solved: " + " ".join(left))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "kestrow-cli"))
    parser.add_argument("--sets", default="microban,microban2,original",
                        help="comma-separated: " + ", ".join(SETS))
    parser.add_argument("--time-limit", type=float, default=10)
    parser.add_argument("--memory", type=int, default=1024)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--optimal", choices=["none", "pushes"], default="none")
    parser.add_argument("--first", type=int, default=0, help="only the first N levels of each set")
    parser.add_argument("--json-out", help="write every level's row to this file")
    parser.add_argument("-v", "--verbose", action="store_true", help="a line per level as it ends")
    args = parser.parse_args()
    folder = level_folder()
    every = {}
    for name in args.sets.split(","):
        what, rows = run_set(name, folder, args)
        every[name] = rows
        summary(name, what, rows, args)
    if args.json_out:
        with open(args.json_out, "w") as out:
            json.dump(every, out, indent=1)


if __name__ == "__main__":
    main()
