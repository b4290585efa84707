#!/usr/bin/env python3
"""What an unrelated table of a million rows costs a conversion: nothing, since the converter
reads only the tables and columns its four queries name.

    python3 bench/unrelated_table_bench.py [--trains 3000] [--rows 1000000] [--runs 5]

builds fenwara-cli and fenwara-bench-unrelated-db (in build/bench, unless --no-build), writes
once two databases of the same timetable (bench/cache/), one of them with the unrelated table
first in its catalog, and prints for each, as medians of the runs, the elapsed and CPU seconds
of fenwara-cli writing all eight files (reader children included) and its peak resident
memory (main process and readers together, sampled in a run of its own), then checks that the
two conversions wrote the same bytes.
"""

import argparse
import filecmp
import statistics
import subprocess
import sys
import time
from pathlib import Path

import bench


def database(tool, trains, rows):
    bench.CACHE.mkdir(parents=True, exist_ok=True)
    path = bench.CACHE / f"unrelated-{trains}-trains-{rows}-rows.mdb"
    if not path.exists():
        partial = path.with_suffix(".partial")
        subprocess.run([str(tool), "--trains", str(trains), "--rows", str(rows), str(partial)],
                       check=True)
        partial.rename(path)
    return path


def convert(cli, db, out):
    bench.fresh_folder(out)
    start = time.perf_counter()
    proc = subprocess.Popen(bench.cli_command(cli, db, out, "-q"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    wall, cpu = bench.wait_timed(proc, start)
    if proc.returncode != 0:
        sys.exit(f"fenwara-cli failed with status {proc.returncode} on {db}")
    return wall, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--trains", type=int, default=3000)
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--build-dir", type=Path, default=bench.BUILD)
    parser.add_argument("--cache", type=Path, default=bench.CACHE)
    args = parser.parse_args()
    bench.BUILD = args.build_dir
    bench.CACHE = args.cache
    if not args.no_build:
        subprocess.run(["cmake", "-S", str(bench.ROOT), "-B", str(bench.BUILD), "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(bench.BUILD), "-j", "2", "--target",
                        "fenwara-cli", "fenwara-jet-reader", "fenwara-bench-unrelated-db"],
                       check=True, stdout=subprocess.DEVNULL)
    cli = bench.find_binary("fenwara-cli")
    tool = bench.find_binary("fenwara-bench-unrelated-db")
    work = bench.CACHE / "unrelated-out"
    cases = [("without", 0), ("with", args.rows)]
    results = []
    for label, rows in cases:
        db = database(tool, args.trains, rows)
        timings = [convert(cli, db, work / label) for _ in range(args.runs)]
        peak = bench.peak_memory(cli, db, work / (label + "-peak"))
        results.append((label, rows, db.stat().st_size, timings, peak))

    print(f"| unrelated table | rows | source MB | elapsed s | CPU s | peak RSS MB |")
    print("|---|---|---|---|---|---|")
    for label, rows, size, timings, peak in results:
        wall = statistics.median(t[0] for t in timings)
        cpu = statistics.median(t[1] for t in timings)
        print(f"| {label} | {rows} | {size / 1e6:.0f} | {wall:.2f} | {cpu:.2f} | "
              f"{peak / 1e6:.0f} |")
    same = filecmp.dircmp(work / "without", work / "with")
    differing = same.diff_files + same.left_only + same.right_only
    print(f"\n{args.trains} trains, medians of {args.runs} runs; the eight files are "
          + ("byte for byte the same." if not differing else f"DIFFERENT: {differing}"))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
