#!/usr/bin/env python3
"""National-scale benchmark of the converter.

    python3 bench/bench.py

builds the programs (RelWithDebInfo, in build/bench), generates once per scale a TAVIR-shaped
database with the project's generator (cached in bench/cache/) and measures, for each scale,
median of several runs:
  A         fenwara-cli converting the database (all eight files) into a fresh folder;
  B         a weak floor of the same work: mdb-export of the seven source tables to /dev/null
            plus writing as many bytes as A wrote;
  C         the stronger floor: every row of the seven tables through libmdb's row API
            (mdb_fetch_row with every column bound, one process, bench/mdb_floor.cpp) plus
            writing as many bytes as A wrote with one sequential run of large writes;
  A/B, A/C  the ratios; the same for the CPU seconds (user and system, children included),
            which a busy machine disturbs less than the elapsed time;
  peak      the peak resident memory of A, main process and reader children together
            (sampled in a run of its own, so the sampling does not slow the timed runs);
  stages    A's time per stage: reading (the four extraction steps) and each writer;
  progress  what the progress display costs the batch converter: A with its bar drawn on a
            terminal against A with -q, in per cent of A;
  desktop   the desktop program's whole run (offscreen), against A; and what painting its
            status strip and progress bar costs, in per cent of the desktop run.
It prints one Markdown table.

The progress and painting costs are a few milliseconds, far below what a shared machine's
timing can tell apart; with --instructions they are also counted in processor instructions
(valgrind's callgrind, the converter's own process), which no other load disturbs:
  progress Ir %, painting Ir %   the same comparisons, in instructions.
"""

import argparse
import os
import pty
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CACHE = ROOT / "bench" / "cache"
BUILD = ROOT / "build" / "bench"
NATIONAL_TRAINS = 30000
TABLES = ["orario", "Treni", "Classifica", "VettoriCircola", "Stazioni", "AssociazioniDr",
          "Transiti"]
PAGE = os.sysconf("SC_PAGE_SIZE")
WRITER_NAMES = {"RT_HDORA.TXT": "HDORA", "RT_DTORA.TXT": "DTORA",
                "RT_DTORA_TULMA.TXT": "TULMA", "RT_PERIOD.TXT": "PERIOD",
                "FoglioRiepilogo.TXT": "Foglio"}


def build():
    configure = ["cmake", "-S", str(ROOT), "-B", str(BUILD), "-G", "Ninja",
                 "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
    targets = ["fenwara-cli", "jet-generate", "fenwara-jet-reader", "fenwara-bench-mdb-floor"]
    subprocess.run(configure, check=True, stdout=subprocess.DEVNULL)
    jobs = ["-j", str(min(2, os.cpu_count() or 1))]
    subprocess.run(["cmake", "--build", str(BUILD), *jobs, "--target", *targets], check=True,
                   stdout=subprocess.DEVNULL)
    # The desktop run needs Qt; without it the benchmark goes on without that column.
    subprocess.run(["cmake", "--build", str(BUILD), *jobs, "--target", "fenwara-desktop-bench"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def find_binary(name, required=True):
    path = BUILD / "bin" / name
    if path.is_file() and os.access(path, os.X_OK):
        return path
    if required:
        sys.exit(f"{name} not found in {BUILD / 'bin'}")
    return None


def database(trains):
    CACHE.mkdir(parents=True, exist_ok=True)
    path = CACHE / f"tavir-{trains}-seed1.mdb"
    if not path.exists():
        partial = path.with_suffix(".partial")
        subprocess.run([str(find_binary("jet-generate")), "--trains", str(trains), "--seed", "1",
                        str(partial)], check=True, stdout=subprocess.DEVNULL)
        partial.rename(path)
    return path


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    path.mkdir(parents=True)
    return path


def cli_command(cli, db, out, *extra):
    return [str(cli), "--include-non-passenger", *extra, "-o", str(out), str(db)]


def wait_timed(proc, start):
    """Waits for the process; wall seconds and CPU seconds of it and its waited children."""
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    return time.perf_counter() - start, usage.ru_utime + usage.ru_stime


def run_converter(cli, db, out):
    """One conversion with its status lines timed; wall, CPU, reading and writer seconds."""
    fresh_folder(out)
    start = time.perf_counter()
    proc = subprocess.Popen(cli_command(cli, db, out), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    marks = []

    def read_status():
        # Unbuffered reads, so each status line is stamped when it arrives.
        pending = b""
        while chunk := os.read(proc.stderr.fileno(), 65536):
            now = time.perf_counter()
            pending += chunk
            *lines, pending = pending.split(b"\n")
            marks.extend((now, line.decode("utf-8", "replace").strip()) for line in lines)

    reader = threading.Thread(target=read_status)
    reader.start()
    wall, cpu = wait_timed(proc, start)
    reader.join()
    end = start + wall
    if proc.returncode != 0:
        sys.exit(f"fenwara-cli failed with status {proc.returncode}: {marks[-3:]}")
    stages = [(t, text) for t, text in marks
              if text.startswith("Estrazione") or text.startswith("Generazione")]
    reading, writers = 0.0, {}
    for i, (t, text) in enumerate(stages):
        following = stages[i + 1][0] if i + 1 < len(stages) else end
        if text.startswith("Estrazione"):
            reading += following - t
        else:
            writers[text.replace("Generazione ", "")] = following - t
    return wall, cpu, reading, writers


def run_quiet_or_drawn(cli, db, out, drawn, prefix=()):
    """A with -q, or with the progress bar drawn on a pseudo-terminal; its wall seconds."""
    fresh_folder(out)
    if not drawn:
        start = time.perf_counter()
        proc = subprocess.Popen([*prefix, *cli_command(cli, db, out, "-q")],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return wait_timed(proc, start)[0]
    master, slave = pty.openpty()
    start = time.perf_counter()
    proc = subprocess.Popen([*prefix, *cli_command(cli, db, out)], stdout=subprocess.DEVNULL,
                            stderr=slave)
    os.close(slave)

    def drain():
        try:
            while os.read(master, 65536):
                pass
        except OSError:  # the terminal's other side closed
            pass

    reader = threading.Thread(target=drain)
    reader.start()
    wall, _ = wait_timed(proc, start)
    reader.join()
    os.close(master)
    return wall


def counted(run):
    """Instructions of the main process of run(prefix), counted by callgrind."""
    with tempfile.TemporaryDirectory() as scratch:
        counts = Path(scratch) / "callgrind.out"
        run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={counts}",
             f"--log-file={Path(scratch) / 'valgrind.log'}"])
        for line in counts.read_text().splitlines():
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    sys.exit("callgrind wrote no instruction count")


def instruction_costs(scale, cli, desktop):
    """Progress and painting costs in per cent of instructions, at one scale."""
    db = database(max(1, round(NATIONAL_TRAINS * scale)))
    out = CACHE / "out-instructions"
    quiet = counted(lambda prefix: run_quiet_or_drawn(cli, db, out, False, prefix))
    drawn = counted(lambda prefix: run_quiet_or_drawn(cli, db, out, True, prefix))
    costs = {"progress Ir %": percent_more(drawn, quiet)}
    if desktop:
        silent = counted(lambda prefix: run_desktop(desktop, db, out, False, prefix))
        painted = counted(lambda prefix: run_desktop(desktop, db, out, True, prefix))
        costs["painting Ir %"] = percent_more(painted, silent)
    shutil.rmtree(out, ignore_errors=True)
    return costs


def run_desktop(desktop, db, out, progress, prefix=()):
    fresh_folder(out)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    args = [*prefix, str(desktop)] + ([] if progress else ["--no-progress"]) + [str(db), str(out)]
    done = subprocess.run(args, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"fenwara-desktop-bench failed: {done.stderr.strip()}")
    return float(done.stdout.strip())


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


def peak_memory(cli, db, out):
    fresh_folder(out)
    proc = subprocess.Popen(cli_command(cli, db, out, "-q"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    peak = 0
    while proc.poll() is None:
        peak = max(peak, tree_rss(proc.pid))
        time.sleep(0.005)
    return peak


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_floor(db, out_bytes, out):
    """B: wall and CPU seconds."""
    target = fresh_folder(out) / "floor.bin"
    cpu_before = children_cpu()
    start = time.perf_counter()
    for table in TABLES:
        subprocess.run(["mdb-export", str(db), table], stdout=subprocess.DEVNULL, check=True)
    with open(target, "wb") as f:
        subprocess.run(["head", "-c", str(out_bytes), "/dev/zero"], stdout=f, check=True)
    elapsed = time.perf_counter() - start
    cpu = children_cpu() - cpu_before
    target.unlink()
    return elapsed, cpu


def run_row_floor(floor, db, out_bytes, out):
    """C: wall and CPU seconds."""
    target = fresh_folder(out) / "floor.bin"
    cpu_before = children_cpu()
    start = time.perf_counter()
    subprocess.run([str(floor), str(db), str(target), str(out_bytes), *TABLES],
                   stderr=subprocess.DEVNULL, check=True)
    elapsed = time.perf_counter() - start
    cpu = children_cpu() - cpu_before
    target.unlink()
    return elapsed, cpu


def percent_more(slower, faster):
    return (slower - faster) / faster * 100.0


def measure(scale, runs, cli, desktop, floor):
    trains = max(1, round(NATIONAL_TRAINS * scale))
    db = database(trains)
    out = CACHE / f"out-{trains}"
    a, cpu, b, b_cpu, c, c_cpu, reading, writers, quiet, drawn, silent, painted = (
        [] for _ in range(12))
    out_bytes = 0
    for _ in range(runs):
        wall, seconds, read_s, writer_s = run_converter(cli, db, out)
        out_bytes = sum(p.stat().st_size for p in out.iterdir())
        a.append(wall)
        cpu.append(seconds)
        reading.append(read_s)
        writers.append(writer_s)
        floor_wall, floor_cpu = run_floor(db, out_bytes, out)
        b.append(floor_wall)
        b_cpu.append(floor_cpu)
        row_wall, row_cpu = run_row_floor(floor, db, out_bytes, out)
        c.append(row_wall)
        c_cpu.append(row_cpu)
        quiet.append(run_quiet_or_drawn(cli, db, out, drawn=False))
        drawn.append(run_quiet_or_drawn(cli, db, out, drawn=True))
        if desktop:
            silent.append(run_desktop(desktop, db, out, progress=False))
            painted.append(run_desktop(desktop, db, out, progress=True))
    peak = peak_memory(cli, db, out)
    shutil.rmtree(out, ignore_errors=True)
    med = statistics.median
    row = {
        "scale": f"{scale:g}", "trains": trains, "source MB": db.stat().st_size / 1e6,
        "A s": med(a), "B s": med(b), "A/B": med(a) / med(b),
        "C s": med(c), "A/C": med(a) / med(c),
        "A CPU s": med(cpu), "B CPU s": med(b_cpu), "A/B CPU": med(cpu) / med(b_cpu),
        "C CPU s": med(c_cpu), "A/C CPU": med(cpu) / med(c_cpu),
        "peak RSS MB": peak / 1e6, "peak - source MB": (peak - db.stat().st_size) / 1e6,
        "output MB": out_bytes / 1e6, "reading s": med(reading),
        "writers s": ", ".join(f"{WRITER_NAMES[k]} {med(w.get(k, 0.0) for w in writers):.2f}"
                               for k in WRITER_NAMES),
        "progress %": percent_more(med(drawn), med(quiet)),
    }
    if desktop:
        row["desktop s"] = med(painted)
        row["desktop/A"] = med(painted) / med(a)
        row["painting %"] = percent_more(med(painted), med(silent))
    return row


def print_table(rows):
    columns = list(rows[0].keys())
    print("| " + " | ".join(columns) + " |")
    print("|" + "---|" * len(columns))
    for row in rows:
        cells = []
        for column in columns:
            value = row.get(column, "")
            if isinstance(value, float):
                value = f"{value:.0f}" if "MB" in column and "output" not in column else (
                    f"{value:+.1f}" if "%" in column else f"{value:.2f}")
            cells.append(str(value))
        print("| " + " | ".join(cells) + " |")


def main():
    global BUILD, CACHE
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scales", default="0.1,0.333,1",
                        help="fractions of the national size (default: 0.1,0.333,1)")
    parser.add_argument("--runs", type=int, default=5, help="runs per scale (default: 5)")
    parser.add_argument("--no-build", action="store_true",
                        help="use the build directory as it is")
    parser.add_argument("--build-dir", default=str(BUILD),
                        help="build directory (default: build/bench)")
    parser.add_argument("--cache", default=str(CACHE),
                        help="folder of the generated databases (default: bench/cache)")
    parser.add_argument("--instructions", action="store_true",
                        help="also count the progress and painting costs in instructions")
    args = parser.parse_args()
    BUILD = Path(args.build_dir).resolve()
    CACHE = Path(args.cache).resolve()

    if not args.no_build:
        build()
    cli = find_binary("fenwara-cli")
    desktop = find_binary("fenwara-desktop-bench", required=False)
    floor = find_binary("fenwara-bench-mdb-floor")
    rows = [measure(float(s), args.runs, cli, desktop, floor) for s in args.scales.split(",")]
    if args.instructions:
        for row in rows:
            row.update(instruction_costs(float(row["scale"]), cli, desktop))
    print_table(rows)


if __name__ == "__main__":
    main()
