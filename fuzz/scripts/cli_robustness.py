#!/usr/bin/env python3
"""Robustness run of the whole batch converter over damaged Jet files.

Each file is a seed database damaged the way files reach the timetable office: bytes changed,
pages zeroed or repeated, the end cut off as by a copy that stopped half-way. fenwara-cli
converts it with its reader processes and all. Every run must end on its own within the time
budget with exit status 0 (and then the whole communication written) or 1 with a message on
standard error; never a signal, a sanitizer report, another status or a process left behind.

Files given with --as-is are used unchanged (for instance files that crash libmdb).
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import time

OUTPUT_FILES = ["RT_PROTO.TXT", "RT_CADEN.TXT", "RT_CALEN.TXT", "RT_HDORA.TXT", "RT_DTORA.TXT",
                "RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"]
SANITIZER_MARKS = [b"AddressSanitizer", b"LeakSanitizer", b"runtime error:", b"UndefinedBehavior"]


def page_size(data):
    # Jet3 files have 2 KiB pages, Jet4 and later 4 KiB; byte 0x14 holds the version.
    return 2048 if len(data) > 0x14 and data[0x14] == 0 else 4096


def damage(data, rng):
    data = bytearray(data)
    page = page_size(data)
    kind = rng.choice(["bytes", "bytes", "zero-page", "repeat-page", "truncate", "header"])
    if kind == "bytes":
        for _ in range(rng.randint(1, 40)):
            data[rng.randrange(page, len(data))] = rng.randrange(256)
    elif kind == "zero-page":
        start = rng.randrange(1, len(data) // page) * page
        data[start:start + page] = bytes(page)
    elif kind == "repeat-page":
        pages = len(data) // page
        source, target = rng.randrange(1, pages) * page, rng.randrange(1, pages) * page
        data[target:target + page] = data[source:source + page]
    elif kind == "truncate":
        del data[rng.randrange(page, len(data)):]
    else:
        # The header page past its signature: format, key, page counts.
        for _ in range(rng.randint(1, 8)):
            data[rng.randrange(0x14, page)] = rng.randrange(256)
    return bytes(data), kind


def session_members(sid):
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        # After the name: state, ppid, pgrp, session. A zombie has ended already: one whose
        # parent is gone waits for init to collect it (under LeakSanitizer a reader's leak-check
        # helper ends up so when the reader is stopped), and holds nothing.
        if int(fields[3]) == sid and fields[0] != b"Z":
            members.append(int(entry))
    return members


def run_one(cli, path, output, budget):
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    start = time.monotonic()
    process = subprocess.Popen([cli, "-q", "--include-non-passenger", "-o", output, path],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        out, err = process.communicate(timeout=budget)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        return f"no answer within {budget} s"
    elapsed = time.monotonic() - start
    problems = []
    if process.returncode < 0:
        problems.append(f"ended by signal {-process.returncode}")
    elif process.returncode not in (0, 1):
        problems.append(f"exit status {process.returncode}")
    if any(mark in err for mark in SANITIZER_MARKS):
        problems.append("sanitizer report")
    if process.returncode == 1 and not err.strip():
        problems.append("exit status 1 without a message")
    if process.returncode == 0:
        missing = [n for n in OUTPUT_FILES if not os.path.isfile(os.path.join(output, n))]
        if missing:
            problems.append("success with files missing: " + ", ".join(missing))
    time.sleep(0.05)
    left = session_members(process.pid)
    if left:
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        problems.append(f"processes left behind: {left}")
    if problems:
        return "; ".join(problems) + "\n" + err.decode("utf-8", "replace")[-2000:]
    return (process.returncode, elapsed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--seeds", nargs="+", required=True, help="Jet files to damage")
    parser.add_argument("--as-is", nargs="*", default=[], help="damaged files to use unchanged")
    parser.add_argument("--count", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--budget", type=float, default=60.0, help="seconds per file")
    parser.add_argument("--work", required=True, help="scratch folder; failures are kept there")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    seeds = [(p, open(p, "rb").read()) for p in args.seeds]
    os.makedirs(args.work, exist_ok=True)
    output = os.path.join(args.work, "out")
    tally = {0: 0, 1: 0}
    failures = 0
    slowest = 0.0
    cases = [(p, open(p, "rb").read(), "as-is") for p in args.as_is]
    for _ in range(args.count):
        name, data = rng.choice(seeds)
        cases.append((name, *damage(data, rng)))
    for i, (name, data, kind) in enumerate(cases):
        path = os.path.join(args.work, f"case-{i}.mdb")
        with open(path, "wb") as file:
            file.write(data)
        result = run_one(args.cli, path, output, args.budget)
        if isinstance(result, str):
            failures += 1
            kept = os.path.join(args.work, f"failure-{i}.mdb")
            os.replace(path, kept)
            print(f"FAIL {kept} ({kind} of {os.path.basename(name)}): {result}", flush=True)
            continue
        status, elapsed = result
        tally[status] += 1
        slowest = max(slowest, elapsed)
        os.remove(path)
    shutil.rmtree(output, ignore_errors=True)
    print(f"cli robustness: {len(cases)} files, {tally[1]} refused with a message, "
          f"{tally[0]} converted completely, {failures} failures, slowest {slowest:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
