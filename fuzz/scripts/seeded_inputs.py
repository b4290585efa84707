#!/usr/bin/env python3
"""Runs a fuzz target over the committed corpus and a fixed number of mutants of it.

    seeded_inputs.py --target BIN --corpus DIR... [--as-is FILE...] --count N --seed S
                     --mutator jet|bytes --work DIR [--libmdb-tolerated]

The mutants are drawn from the corpus with the given seed, so the same commit runs the very same
inputs on every machine and gets the same verdict; finding new inputs is the business of the
time-bounded campaign (run-campaign.sh), whose finds worth keeping are committed to the corpus.
Files given with --as-is run unchanged and are never mutated (inputs on which libmdb is known to
fail: their mutants mostly fail the same way and would only slow the run).

Each input runs once, in order, through libFuzzer's run-these-files mode, which stops at the
first input that crashes, hangs, leaks or blows up its memory; the run then goes on after it.
Without --libmdb-tolerated every such input fails the run. With it, each is classified by its
stack (classify_crash.py): libmdb's known faults are tolerated and counted, ours and
unclassifiable ones fail the run. Failing inputs are kept in WORK/failed/.
"""

import argparse
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import classify_crash  # noqa: E402
import mutation_campaign  # noqa: E402

BATCH = 200
RUNNING = re.compile(r"^Running: (.*)$", re.MULTILINE)
INTERESTING = [0, 1, 0x7F, 0x80, 0xFF]


def mutate_bytes(data, others, rng):
    """libFuzzer-like changes to a byte string: flips, erasures, insertions, copies, splices."""
    data = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        kind = rng.choice(["bit", "byte", "interesting", "erase", "insert", "copy", "splice"])
        if kind == "splice" or not data:
            other = rng.choice(others)
            cut = rng.randrange(len(data) + 1)
            data[cut:] = other[rng.randrange(len(other) + 1):]
        elif kind == "bit":
            data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
        elif kind == "byte":
            data[rng.randrange(len(data))] = rng.randrange(256)
        elif kind == "interesting":
            data[rng.randrange(len(data))] = rng.choice(INTERESTING)
        elif kind == "erase":
            start = rng.randrange(len(data))
            del data[start:start + rng.randint(1, 16)]
        elif kind == "insert":
            at = rng.randrange(len(data) + 1)
            data[at:at] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 16)))
        else:
            start = rng.randrange(len(data))
            piece = data[start:start + rng.randint(1, 64)]
            at = rng.randrange(len(data) + 1)
            data[at:at] = piece
    return bytes(data)


def make_inputs(args):
    corpus = sorted(os.path.join(folder, name) for folder in args.corpus
                    for name in os.listdir(folder)
                    if os.path.isfile(os.path.join(folder, name)))
    if not corpus:
        sys.exit("seeded_inputs: the corpus is empty")
    contents = [open(path, "rb").read() for path in corpus]
    rng = random.Random(args.seed)
    mutants_dir = os.path.join(args.work, "mutants")
    os.makedirs(mutants_dir, exist_ok=True)
    mutants = []
    for number in range(args.count):
        base = rng.randrange(len(contents))
        if args.mutator == "jet":
            data, _ = mutation_campaign.mutate(contents[base], rng)
        else:
            data = mutate_bytes(contents[base], contents, rng)
        path = os.path.join(mutants_dir, f"mutant-{number:05d}")
        with open(path, "wb") as out:
            out.write(data)
        mutants.append(path)
    return corpus + sorted(args.as_is) + mutants


def run_batch(target, inputs, deadline=classify_crash.DEADLINE):
    """Runs inputs in order; (index of the input that failed or None, output, whether it wedged:
    still running long after its alarm, and killed)."""
    status, output = classify_crash.run_watched(
        [target, f"-timeout={classify_crash.TIMEOUT}", f"-rss_limit_mb={classify_crash.RSS_LIMIT_MB}",
         *inputs], classify_crash.target_environment(), deadline)
    if status == 0:
        return None, output, False
    started = RUNNING.findall(output)
    if not started:
        sys.exit(f"seeded_inputs: {target} failed before its first input:\n{output[-3000:]}")
    return inputs.index(started[-1]), output, status is None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--target", required=True)
    parser.add_argument("--corpus", nargs="+", required=True)
    parser.add_argument("--as-is", nargs="*", default=[], help="inputs run but never mutated")
    parser.add_argument("--count", type=int, required=True, help="mutants to run")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--mutator", choices=["jet", "bytes"], required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--libmdb-tolerated", action="store_true")
    args = parser.parse_args()

    inputs = make_inputs(args)
    failed_dir = os.path.join(args.work, "failed")
    os.makedirs(failed_dir, exist_ok=True)
    failed = []
    at = 0
    while at < len(inputs):
        batch = inputs[at:at + BATCH]
        index, output, wedged = run_batch(args.target, batch)
        if index is None:
            at += len(batch)
            continue
        path = batch[index]
        kept = os.path.join(failed_dir, os.path.basename(path))
        shutil.copyfile(path, kept)
        failed.append((kept, output, wedged))
        at += index + 1

    symbolizer = classify_crash.symbolizer()
    tolerated, faults = {}, 0
    for path, output, wedged in failed:
        if args.libmdb_tolerated:
            # The stack of a replay with the slow unwinder says whose fault it is.
            answer, detail, replayed = classify_crash.replay(
                args.target, path, symbolizer, hang=wedged or "libFuzzer: timeout" in output)
            if answer is None:
                # Failed in its batch, not alone: the fault lies in what an earlier input left.
                answer, detail = classify_crash.ANSWER_UNKNOWN, "fails only after other inputs"
            else:
                output = replayed
        else:
            answer, detail = classify_crash.ANSWER_OURS, "every failure of this target is ours"
            if wedged:
                detail += f" ({classify_crash.WEDGED_DETAIL})"
        digest = hashlib.sha1(open(path, "rb").read()).hexdigest()[:12]
        print(f"{path} (sha1 {digest}): {answer}, {detail}")
        if answer == classify_crash.ANSWER_LIBMDB:
            tolerated.setdefault(detail, 0)
            tolerated[detail] += 1
        else:
            faults += 1
            print(output[-3000:])
    for detail, count in sorted(tolerated.items()):
        print(f"  libmdb {detail}: {count} input(s)")
    verdict = "FAILED" if faults else "passed"
    print(f"{os.path.basename(args.target)}: {len(inputs)} inputs (seed {args.seed}), "
          f"{sum(tolerated.values())} known libmdb faults, {faults} faults of ours or "
          f"unclassifiable: {verdict}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
