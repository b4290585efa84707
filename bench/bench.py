#!/usr/bin/env python3
"""National-scale benchmark of the batch converter.

For each scale it generates (once, cached in bench/cache/) a TAVIR-shaped database with the
project's generator, then measures side by side:
  A  fenwara-cli converting it (all eight files) into a fresh folder;
  B  the floor of the same work: mdb-export of the seven source tables to /dev/null plus
     writing as many bytes as A wrote;
and prints one table: medians of several runs, the ratio A/B, the peak resident memory of A
(main process and its reader children together), the output size and A's time per stage.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CACHE = ROOT / "bench" / "cache"
BUILD = ROOT / "build" / "bench"  # replaced by --build-dir
NATIONAL_TRAINS = 30000
TABLES = ["orario", "Treni", "Classifica", "VettoriCircola", "Stazioni", "AssociazioniDr",
          "Transiti"]
PAGE = os.sysconf("SC_PAGE_SIZE")


def build():
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DFENWARA_BUILD_UI=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(BUILD), "--target", "fenwara-cli", "jet-generate",
                    "fenwara-jet-reader"], check=True, stdout=subprocess.DEVNULL)


def find_binary(name):
    for path in BUILD.rglob(name):
        if path.is_file() and os.access(path, os.X_OK):
            return path
    sys.exit(f"{name} not found under {BUILD}")


def database(trains):
    CACHE.mkdir(parents=True, exist_ok=True)
    path = CACHE / f"tavir-{trains}-seed1.mdb"
    if not path.exists():
        partial = path.with_suffix(".partial")
        subprocess.run([str(find_binary("jet-generate")), "--trains", str(trains), "--seed", "1",
                        str(partial)], check=True)
        partial.rename(path)
    return path


def tree_rss(root_pid):
    """Resident bytes of a process and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    total, stack = 0, [root_pid]
    while stack:
        pid = stack.pop()
        try:
            with open(f"/proc/{pid}/statm") as f:
                total += int(f.read().split()[1]) * PAGE
        except OSError:
            pass
        stack.extend(children.get(pid, []))
    return total


def run_converter(cli, db, out):
    """One conversion; returns wall seconds, peak tree RSS and seconds per stage."""
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    start = time.perf_counter()
    proc = subprocess.Popen([str(cli), "--include-non-passenger", "-o", str(out), str(db)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    marks = []

    def read_status():
        for raw in proc.stderr:
            marks.append((time.perf_counter(), raw.decode("utf-8", "replace").strip()))

    reader = threading.Thread(target=read_status)
    reader.start()
    peak = 0
    while proc.poll() is None:
        peak = max(peak, tree_rss(proc.pid))
        time.sleep(0.01)
    reader.join()
    end = time.perf_counter()
    if proc.returncode != 0:
        sys.exit(f"fenwara-cli failed with status {proc.returncode}: {marks[-3:]}")
    stages = {}
    status_marks = [(t, text) for t, text in marks
                    if text.startswith("Estrazione") or text.startswith("Generazione")]
    for i, (t, text) in enumerate(status_marks):
        following = status_marks[i + 1][0] if i + 1 < len(status_marks) else end
        stages[text] = following - t
    reading = sum(v for k, v in stages.items() if k.startswith("Estrazione"))
    return end - start, peak, reading, {k: v for k, v in stages.items()
                                        if k.startswith("Generazione")}


def run_floor(db, out_bytes, out):
    start = time.perf_counter()
    for table in TABLES:
        subprocess.run(["mdb-export", str(db), table], stdout=subprocess.DEVNULL, check=True)
    target = out / "floor.bin"
    with open(target, "wb") as f:
        subprocess.run(["head", "-c", str(out_bytes), "/dev/zero"], stdout=f, check=True)
    elapsed = time.perf_counter() - start
    target.unlink()
    return elapsed


def main():
    global BUILD
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scales", default="0.1,0.333,1",
                        help="fractions of the national size (default: 0.1,0.333,1)")
    parser.add_argument("--runs", type=int, default=3, help="runs per scale (default: 3)")
    parser.add_argument("--no-build", action="store_true",
                        help="use the build directory as it is")
    parser.add_argument("--build-dir", default=str(BUILD),
                        help="build directory (default: build/bench)")
    args = parser.parse_args()
    BUILD = Path(args.build_dir).resolve()

    if not args.no_build:
        build()
    cli = find_binary("fenwara-cli")
    rows = []
    for scale in (float(s) for s in args.scales.split(",")):
        trains = max(1, round(NATIONAL_TRAINS * scale))
        db = database(trains)
        out = CACHE / f"out-{trains}"
        a_times, b_times, peaks, readings, writers = [], [], [], [], []
        out_bytes = 0
        for _ in range(args.runs):
            wall, peak, reading, stages = run_converter(cli, db, out)
            out_bytes = sum(p.stat().st_size for p in out.iterdir())
            a_times.append(wall)
            peaks.append(peak)
            readings.append(reading)
            writers.append(stages)
            b_times.append(run_floor(db, out_bytes, out))
        a, b = statistics.median(a_times), statistics.median(b_times)
        stage_medians = {k: statistics.median(w.get(k, 0.0) for w in writers)
                         for k in writers[0]}
        rows.append((scale, trains, db.stat().st_size, a, b, a / b, max(peaks), out_bytes,
                     statistics.median(readings), stage_medians))
        shutil.rmtree(out, ignore_errors=True)

    print(f"| scale | trains | source MB | A s | B s | A/B | peak RSS MB | peak - source MB "
          f"| output MB | reading s | writers s |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for scale, trains, size, a, b, ratio, peak, out_bytes, reading, stages in rows:
        writer_text = ", ".join(f"{k.replace('Generazione ', '')} {v:.2f}"
                                for k, v in stages.items())
        print(f"| {scale:g} | {trains} | {size / 1e6:.1f} | {a:.2f} | {b:.2f} | {ratio:.2f} "
              f"| {peak / 1e6:.0f} | {(peak - size) / 1e6:.0f} | {out_bytes / 1e6:.1f} "
              f"| {reading:.2f} | {writer_text} |")


if __name__ == "__main__":
    main()
