#!/usr/bin/env python3
"""Checks that a change left the converter's output byte for byte as it was.

  python3 bench/same_outputs.py save    # before the change: keep the outputs as the reference
  python3 bench/same_outputs.py check   # after it: convert again and compare all eight files

The database is the benchmark's national one (bench/cache/, made by bench.py or here). The
reference is kept in bench/cache/reference-<trains>/. RT_PROTO.TXT holds the day of the
conversion, so save and check on the same day.
"""

import argparse
import filecmp
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import bench

FILES = ["RT_PROTO.TXT", "RT_CADEN.TXT", "RT_CALEN.TXT", "RT_HDORA.TXT", "RT_DTORA.TXT",
         "RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"]


def convert(cli, db, out, extra):
    out.mkdir(parents=True, exist_ok=True)
    subprocess.run([str(cli), "-q", "-o", str(out), *extra, str(db)], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def first_difference(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        for number, (la, lb) in enumerate(zip(fa, fb), start=1):
            if la != lb:
                return f"line {number}: {la[:80]!r} != {lb[:80]!r}"
    return "one file is a prefix of the other"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("action", choices=["save", "check"])
    parser.add_argument("--trains", type=int, default=bench.NATIONAL_TRAINS)
    parser.add_argument("--build-dir", default=str(bench.BUILD))
    args = parser.parse_args()
    bench.BUILD = Path(args.build_dir).resolve()

    cli = bench.find_binary("fenwara-cli")
    db = bench.database(args.trains)
    # Both treatments of the other categories: all trains, and passenger trains only.
    modes = {"all": ["--include-non-passenger"], "passenger": ["-p", "Regionale"]}
    reference = bench.CACHE / f"reference-{args.trains}"
    if args.action == "save":
        shutil.rmtree(reference, ignore_errors=True)
        for mode, extra in modes.items():
            convert(cli, db, reference / mode, extra)
        print(f"reference saved in {reference}")
        return
    if not reference.exists():
        sys.exit(f"no reference in {reference}: run 'save' first")
    differences = 0
    with tempfile.TemporaryDirectory() as scratch:
        for mode, extra in modes.items():
            out = Path(scratch) / mode
            convert(cli, db, out, extra)
            for name in FILES:
                if not filecmp.cmp(reference / mode / name, out / name, shallow=False):
                    differences += 1
                    print(f"{mode}/{name} differs: "
                          f"{first_difference(reference / mode / name, out / name)}")
    if differences:
        sys.exit(f"{differences} file(s) differ")
    print(f"all {len(FILES) * len(modes)} files identical")


if __name__ == "__main__":
    main()
