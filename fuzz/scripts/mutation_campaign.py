#!/usr/bin/env python3
"""Mutation campaign of the whole batch converter over damaged TAVIR databases.

Seeds are databases written by jet-generate in both formats (Jet3 and Jet4) and the bundled
sample; each mutant is a seed with bytes or bits changed, pages zeroed, repeated or filled
with garbage, its table definitions or usage maps or row slots damaged, or its end cut off.
fenwara-cli converts each mutant. Every run must:
- end on its own within the budget, by exit status 0 or 1, never a signal, and leave no
  process of its session behind;
- leave the source file as it was;
- with status 1, say why on standard error;
- with status 0, have written every record of the seven Quorvex files on its layout (its
  exact length, CR LF, nothing else), a summary sheet of whole tab-separated lines, and have
  been read from tables whose rows, as the program's own Jet reader delivers them, are as
  many as each table's definition declares (counted by the independent reader mdb-reader);
- with status 0 and fewer trains or transits than the seed's communication (a damaged key
  that no longer joins: a station code, a train's category), have said so in the converter's
  warning of the rows left out. Rows dropped without it are a failure.
The summary says how many runs ended complete, how many of those wrote files that differ from
the seed's own communication (values changed in place that still look plausible) and how many
of those left rows out and told them.
"""

import argparse
import hashlib
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import time

RECORD_LENGTHS = {"RT_PROTO.TXT": 74, "RT_CADEN.TXT": 74, "RT_CALEN.TXT": 42,
                  "RT_HDORA.TXT": 229, "RT_DTORA.TXT": 139, "RT_DTORA_TULMA.TXT": 158,
                  "RT_PERIOD.TXT": 37}
SUMMARY_FILE = "FoglioRiepilogo.TXT"
TAVIR_TABLES = ["orario", "Classifica", "VettoriCircola", "Stazioni", "Treni", "AssociazioniDr",
                "Transiti"]
SANITIZER_MARKS = [b"AddressSanitizer", b"LeakSanitizer", b"runtime error:", b"UndefinedBehavior"]
READER_FD = 3
# The files whose records are the database's rows: a train each, a transit each.
ROW_FILES = ["RT_HDORA.TXT", "RT_DTORA.TXT"]
# The first line of the converter's warning of the rows the read left out (ASCII, so the same
# in code page 1252 and UTF-8).
LEFT_OUT_WARNING = (b"fenwara-cli: attenzione: righe della banca dati lasciate fuori dalla "
                    b"comunicazione")


def page_size(data):
    # Jet3 files have 2 KiB pages, Jet4 and later 4 KiB; byte 0x14 holds the version.
    return 2048 if len(data) > 0x14 and data[0x14] == 0 else 4096


def pages_of_type(data, page, kind):
    return [p for p in range(1, len(data) // page) if data[p * page] == kind]


def flip_bytes(data, rng, start, end, count):
    for _ in range(count):
        data[rng.randrange(start, end)] = rng.randrange(256)


def mutate(data, rng):
    data = bytearray(data)
    page = page_size(data)
    pages = len(data) // page
    kind = rng.choice(["bytes", "bits", "zero-page", "repeat-page", "garbage-page",
                       "definition", "usage-map", "row-slots", "truncate"])
    if kind == "bytes":
        flip_bytes(data, rng, page, len(data), rng.randint(1, 40))
    elif kind == "bits":
        for _ in range(rng.randint(1, 16)):
            at = rng.randrange(page, len(data))
            data[at] ^= 1 << rng.randrange(8)
    elif kind == "zero-page":
        start = rng.randrange(1, pages) * page
        data[start:start + page] = bytes(page)
    elif kind == "repeat-page":
        source, target = rng.randrange(1, pages) * page, rng.randrange(1, pages) * page
        data[target:target + page] = data[source:source + page]
    elif kind == "garbage-page":
        start = rng.randrange(1, pages) * page
        data[start:start + page] = bytes(rng.randrange(256) for _ in range(page))
    elif kind in ("definition", "usage-map"):
        # Table definitions are pages of type 2; the usage map follows the fixed header and
        # the bytes near the page's start hold row count, columns and the map's place.
        candidates = pages_of_type(data, page, 2) or [1]
        start = rng.choice(candidates) * page
        span = (8, 64) if kind == "definition" else (8, page)
        flip_bytes(data, rng, start + span[0], start + span[1], rng.randint(1, 6))
        if kind == "usage-map":
            maps = pages_of_type(data, page, 5)
            if maps:
                at = rng.choice(maps) * page
                flip_bytes(data, rng, at + 4, at + page, rng.randint(1, 6))
    elif kind == "row-slots":
        # The slot table of a data page: row count and the offsets with their flags.
        candidates = pages_of_type(data, page, 1) or [1]
        start = rng.choice(candidates) * page
        slots = 8 if page == 2048 else 12
        for _ in range(rng.randint(1, 4)):
            at = start + slots + rng.randrange(0, 40)
            data[at] ^= rng.choice([0x40, 0x80, 0xc0, 1 << rng.randrange(8)])
    else:
        cut = rng.randrange(page, len(data))
        if rng.random() < 0.5:
            cut -= cut % page  # a copy that stopped between pages
        del data[max(cut, page):]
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
        # After the name: state, ppid, pgrp, session. A zombie has ended already.
        if int(fields[3]) == sid and fields[0] != b"Z":
            members.append(int(entry))
    return members


def layout_problems(output):
    problems = []
    for name, length in RECORD_LENGTHS.items():
        path = os.path.join(output, name)
        if not os.path.isfile(path):
            problems.append(f"{name} missing")
            continue
        data = open(path, "rb").read()
        if data and not data.endswith(b"\r\n"):
            problems.append(f"{name} does not end with CR LF")
        for number, line in enumerate(data.split(b"\r\n")[:-1], 1):
            if len(line) != length or b"\n" in line or b"\r" in line:
                problems.append(f"{name} record {number} has {len(line)} characters")
                break
    path = os.path.join(output, SUMMARY_FILE)
    if not os.path.isfile(path):
        problems.append(f"{SUMMARY_FILE} missing")
    else:
        lines = open(path, "rb").read().split(b"\r\n")
        if lines[-1] != b"":
            problems.append(f"{SUMMARY_FILE} does not end with CR LF")
        tabs = {line.count(b"\t") for line in lines[:-1] if line}
        if any(b"\n" in line or b"\r" in line for line in lines) or len(tabs) > 1:
            problems.append(f"{SUMMARY_FILE} has lines of different shapes")
    return problems


def delivered_rows(reader, path, table, budget):
    """Rows the program's Jet reader delivers for the table, or None when it gives up."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen([reader, "rows", path, table.encode("cp1252")],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, pass_fds=(write_end, READER_FD),
                               preexec_fn=lambda: os.dup2(write_end, READER_FD))
    os.close(write_end)
    stream = bytearray()
    deadline = time.monotonic() + budget
    with os.fdopen(read_end, "rb") as source:
        while time.monotonic() < deadline:
            chunk = source.read(1 << 16)
            if not chunk:
                break
            stream.extend(chunk)
    process.kill()
    process.wait()
    rows, offset, ended = 0, 0, False
    while offset + 5 <= len(stream):
        kind = stream[offset:offset + 1]
        (length,) = struct.unpack_from("<I", stream, offset + 1)
        offset += 5 + length
        rows += kind == b"R"
        ended = ended or kind == b"E"
    return rows if ended else None


def row_count_problems(args, path):
    if not args.row_counts:
        return []
    answer = subprocess.run(["node", args.row_counts, path], capture_output=True, timeout=60)
    if answer.returncode != 0:
        return ["mdb-reader cannot read the declared row counts of a file read as complete"]
    declared = json.loads(answer.stdout)
    problems = []
    for table in TAVIR_TABLES:
        rows = delivered_rows(args.reader, path, table, args.budget)
        if table not in declared or rows != declared[table]:
            problems.append(f"{table}: declared {declared.get(table)}, delivered {rows}")
    return problems


def convert(cli, path, output, budget):
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    process = subprocess.Popen([cli, "-q", "--include-non-passenger", "-o", output, path],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        _, err = process.communicate(timeout=budget)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        return None, b"", [f"no answer within {budget} s"]
    problems = []
    if process.returncode < 0:
        problems.append(f"ended by signal {-process.returncode}")
    elif process.returncode not in (0, 1):
        problems.append(f"exit status {process.returncode}")
    if any(mark in err for mark in SANITIZER_MARKS):
        problems.append("sanitizer report")
    time.sleep(0.05)
    left = session_members(process.pid)
    if left:
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        problems.append(f"processes left behind: {left}")
    return process.returncode, err, problems


def outputs_of(output):
    return {name: open(os.path.join(output, name), "rb").read()
            for name in list(RECORD_LENGTHS) + [SUMMARY_FILE]}


def fewer_rows(outputs, baseline):
    """The files of rows that hold fewer records than the seed's, as 'NAME: n of m'."""
    fewer = []
    for name in ROW_FILES:
        have, had = outputs[name].count(b"\r\n"), baseline[name].count(b"\r\n")
        if have < had:
            fewer.append(f"{name}: {have} of {had} records")
    return fewer


def make_seeds(args):
    seeds = []
    for number, fmt in enumerate(["jet4", "jet3"] * args.generated):
        path = os.path.join(args.work, f"seed-{number}-{fmt}.mdb")
        subprocess.run([args.generate, "--trains", str(args.trains), "--seed", str(number + 1),
                        "--days", "60", "--format", fmt, path], check=True,
                       stdout=subprocess.DEVNULL)
        seeds.append(path)
    seeds.extend(args.seeds)
    baselines = []
    output = os.path.join(args.work, "out")
    for path in seeds:
        status, err, problems = convert(args.cli, path, output, args.budget)
        if status != 0 or problems:
            sys.exit(f"seed {path} does not convert complete: {problems} {err[-500:]!r}")
        if LEFT_OUT_WARNING in err:
            sys.exit(f"seed {path} has rows left out: {err[-1500:]!r}")
        baselines.append((path, open(path, "rb").read(), outputs_of(output)))
    return baselines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--reader", required=True, help="fenwara-jet-reader")
    parser.add_argument("--generate", required=True, help="jet-generate")
    parser.add_argument("--row-counts", help="row_counts.mjs (needs node and mdb-reader)")
    parser.add_argument("--seeds", nargs="*", default=[], help="more seed databases")
    parser.add_argument("--generated", type=int, default=2, help="generated seeds per format")
    parser.add_argument("--trains", type=int, default=40)
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--budget", type=float, default=60.0, help="seconds per run")
    parser.add_argument("--work", required=True, help="scratch folder; failures are kept there")
    parser.add_argument("--keep-differing", action="store_true",
                        help="keep the mutants read as complete whose files differ")
    args = parser.parse_args()

    os.makedirs(args.work, exist_ok=True)
    baselines = make_seeds(args)
    rng = random.Random(args.seed)
    output = os.path.join(args.work, "out")
    refused = complete = differing = told = failures = 0
    kinds = {}
    for i in range(args.count):
        name, data, baseline = rng.choice(baselines)
        mutant, kind = mutate(data, rng)
        path = os.path.join(args.work, f"case-{i}.mdb")
        with open(path, "wb") as file:
            file.write(mutant)
        before = hashlib.sha256(mutant).digest()
        status, err, problems = convert(args.cli, path, output, args.budget)
        if hashlib.sha256(open(path, "rb").read()).digest() != before:
            problems.append("the source file changed")
        if status == 1 and not err.strip():
            problems.append("exit status 1 without a message")
        outputs = None
        if status == 0 and not problems:
            problems += layout_problems(output)
            problems += row_count_problems(args, path)
        if status == 0 and not problems:
            outputs = outputs_of(output)
            fewer = fewer_rows(outputs, baseline)
            if fewer and LEFT_OUT_WARNING not in err:
                problems.append("rows left out silently (" + "; ".join(fewer) + ")")
        if problems:
            failures += 1
            kept = os.path.join(args.work, f"failure-{i}.mdb")
            os.replace(path, kept)
            print(f"FAIL {kept} ({kind} of {os.path.basename(name)}): " + "; ".join(problems) +
                  "\n" + err.decode("cp1252", "replace")[-1500:], flush=True)
            continue
        tally = kinds.setdefault(kind, [0, 0, 0, 0])
        if status == 1:
            refused += 1
            tally[0] += 1
        else:
            complete += 1
            tally[1] += 1
            if outputs != baseline:
                differing += 1
                tally[2] += 1
                if fewer_rows(outputs, baseline):
                    told += 1
                    tally[3] += 1
                if args.keep_differing:
                    shutil.copy(path, os.path.join(args.work, f"differing-{i}.mdb"))
        os.remove(path)
    shutil.rmtree(output, ignore_errors=True)
    for kind, (k_refused, k_complete, k_differing, k_told) in sorted(kinds.items()):
        print(f"  {kind}: {k_refused} refused, {k_complete} complete "
              f"({k_differing} differing from the seed's communication, {k_told} of them "
              f"with rows left out, told)")
    print(f"mutation campaign: {args.count} mutants of {len(baselines)} seeds, {refused} refused "
          f"with a message, {complete} complete ({differing} of them differing from the seed's "
          f"communication, {told} of those complete with rows left out, told), "
          f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
