#!/usr/bin/env python3
"""Start-up and memory of the game as a player meets them, measured from outside the process.

Usage: bench/startup.py [--build DIR] [--app EXE] [--sim EXE] [--runs 11] [--levels 1,2,...] [--window]

- headless start to first frame: `switchback --headless --frames 1` (the whole process: loading, start-up,
  one frame, shutdown), wall time, the minimum of --runs runs, on a data folder made by a first run (as a
  player's second launch finds it); with its peak resident memory;
- `switchback --help`: the same for a run that does nothing (what loading the program costs);
- peak resident memory of a headless race: `switchback-sim --level N` for each level (one race with the best
  player from the loading screen to the next scene), the largest of --runs runs;
- with --window (needs a display or SDL_VIDEODRIVER=offscreen): `switchback --frames 2 --stats`, the first
  frame's end after the program's start, the minimum of --runs runs.

Peak memory is the kernel's figure for the whole process when it ends, read with `/usr/bin/time -f %M` (the
"Maximum resident set size" of `time -v`). Wall times include starting `time` itself (about 1 ms).
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def timed(cmd, scratch):
    """Wall ms and peak MB of one run."""
    out = os.path.join(scratch, "time.txt")
    t0 = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out] + cmd, cwd=ROOT, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    wall = (time.perf_counter() - t0) * 1000.0
    with open(out, encoding="utf-8") as f:
        peak = int(f.read().split()[-1]) / 1024.0
    return wall, peak


def series(cmd, runs, scratch):
    walls, peaks = [], []
    for _ in range(runs):
        w, p = timed(cmd, scratch)
        walls.append(w)
        peaks.append(p)
    return {"minMs": round(min(walls), 1), "medianMs": round(statistics.median(walls), 1),
            "peakMbMin": round(min(peaks), 1), "peakMbMax": round(max(peaks), 1)}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--app")
    ap.add_argument("--sim")
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--levels", default="")
    ap.add_argument("--window", action="store_true")
    args = ap.parse_args()
    app = args.app or os.path.join(args.build, "app", "switchback")
    sim = args.sim or os.path.join(args.build, "tools", "switchback-sim")
    scratch = tempfile.mkdtemp(prefix="switchback-startup-")
    try:
        data = os.path.join(scratch, "data")
        subprocess.run([app, "--headless", "--frames", "1", "--data-dir", data], cwd=ROOT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        result = {
            "headlessFirstFrame": series([app, "--headless", "--frames", "1", "--data-dir", data], args.runs,
                                         scratch),
            "help": series([app, "--help"], args.runs, scratch),
        }
        levels = [int(x) for x in args.levels.split(",") if x]
        if not levels:
            levels = list(range(1, 1 + len([n for n in os.listdir(os.path.join(ROOT, "resources", "Level"))
                                            if n.startswith("Level ")])))
        race = {}
        for level in levels:
            s = series([sim, "--level", str(level)], args.runs, scratch)
            race[str(level)] = s["peakMbMax"]
        result["racePeakMb"] = race
        result["racePeakMbWorst"] = max(race.values())
        if args.window:
            firsts = []
            for _ in range(args.runs):
                out = subprocess.run([app, "--frames", "2", "--stats", "--data-dir", data], cwd=ROOT,
                                     capture_output=True, text=True, check=False).stdout.strip().splitlines()
                if out:
                    firsts.append(json.loads(out[-1])["firstFrameMs"])
            if firsts:
                result["windowFirstFrameMs"] = {"min": round(min(firsts), 1),
                                                "median": round(statistics.median(firsts), 1)}
        print(json.dumps(result, indent=2))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
