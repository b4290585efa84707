#!/usr/bin/env python3
"""Says whose fault each crash, hang, leak or memory blow-up of the reader fuzz target is.

    classify_crash.py TARGET INPUT...     exit status 1 when any input is ours or unclassifiable

Runs the fuzz target on each input with the sanitizer's symbolizer and reads the stacks it
prints. Frames of the sanitizer and fuzzer runtime, the C and C++ libraries and glib are passed
over; the first frame after them decides: inside libmdb it is a known fault of the library, which
the real program survives by reading in child processes; in the project's own sources it is a
bug. A leak report holds one stack per leaked block and is libmdb's only when every stack is.

Nothing is guessed: a report whose frames carry no function names (no symbolizer found, or a
stripped library), or whose stack ends before any frame of libmdb or ours, is unclassifiable,
with the reason, and fails like our own fault would.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PROJECT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# "#3 0x7f.. in mdb_kkd_to_props (/lib/x86_64-linux-gnu/libmdb.so.3+0x10be9) (BuildId: 95..)",
# "#5 0x55.. in ns::OpenOrFail(char const*) /work/src/reader.cpp:92:7", "#0 0x55.. (/bin/x+0xf9)"
FRAME = re.compile(r"^\s*#(\d+) 0x[0-9a-f]+(?: in (.+?))?\s+(\(<unknown module>\)|\S+)$")
BUILD_ID = re.compile(r"\s+\(BuildId: [0-9a-f]+\)$")
PASSED_OVER = ("libc.so", "libstdc++.so", "libgcc_s.so", "libglib-2.0.so", "ld-linux", "libm.so")
LIBMDB = "libmdb.so"
# Seconds an input may run before it counts as a hang: fifty times the slowest healthy input.
TIMEOUT = 5
ANSWER_OURS, ANSWER_LIBMDB, ANSWER_UNKNOWN = "OUR CODE", "libmdb", "UNCLASSIFIABLE"
# The fuzzing runs' memory limit. A hang's replay has none: libFuzzer then starts no thread to
# watch the memory, which could take the alarm's signal, so the alarm always acts.
RSS_LIMIT_MB, HANG_RSS_LIMIT_MB = 2048, 0
# Seconds after which an input still running is wedged: libFuzzer's alarm acts only when the
# signal lands on the fuzzing thread, not on its memory-watching thread, and a timeout report
# that races the memory limit's can hang. The alarm's own report, stack and symbols included,
# takes a few seconds.
DEADLINE = TIMEOUT * 6
WEDGED_DETAIL = "the run never ended, not even at its alarm"
STARTED = b"Running: "


def symbolizer():
    """The symbolizer the sanitizer will use, or None."""
    named = os.environ.get("ASAN_SYMBOLIZER_PATH")
    if named:
        return named if os.access(named, os.X_OK) else None
    return shutil.which("llvm-symbolizer")


def stacks(output):
    """The report's stacks, each a list of (function or None, location)."""
    found, current = [], None
    for line in output.splitlines():
        match = FRAME.match(BUILD_ID.sub("", line.rstrip()))
        if not match:
            continue
        number, function, location = int(match.group(1)), match.group(2), match.group(3)
        if number == 0 or current is None:
            current = []
            found.append(current)
        current.append((function, location.strip("()")))
    return found


def own_source(location):
    return location.startswith(PROJECT + "/") and not location.startswith(PROJECT + "/build/")


def culprit_of_stack(stack):
    """(answer, detail) for one stack."""
    for function, location in stack:
        if LIBMDB in location:
            return ANSWER_LIBMDB, function or "a function without a symbol"
        if own_source(location):
            return ANSWER_OURS, function
        if any(library in location for library in PASSED_OVER):
            continue
        if function is None:
            return ANSWER_UNKNOWN, f"a frame without a symbol in {location}"
        # A runtime frame inside the target (an interceptor such as malloc or strdup, or
        # libFuzzer's own loop): the caller decides.
    last = stack[-1][1]
    return ANSWER_UNKNOWN, f"the stack ends in {last} before any frame of libmdb or ours"


def classify(output, symbolizer_found):
    """(answer, detail) for a whole report."""
    found = stacks(output)
    if not found:
        return ANSWER_UNKNOWN, "the report holds no stack"
    if not any(function for stack in found for function, _ in stack):
        why = ("no symbolizer was found (install llvm-symbolizer)" if not symbolizer_found
               else "the libraries are stripped or symbolizing is switched off")
        return ANSWER_UNKNOWN, f"no frame carries a function name: {why}"
    if "LeakSanitizer" in output:
        answers = [culprit_of_stack(stack) for stack in found]
        for answer in (ANSWER_OURS, ANSWER_UNKNOWN):
            for got in answers:
                if got[0] == answer:
                    return got
        return ANSWER_LIBMDB, ", ".join(sorted({detail for _, detail in answers}))
    return culprit_of_stack(found[0])


def target_environment(asan_options=""):
    """The fuzz target's environment: the sanitizers' defaults and nothing inherited from the
    tests' runs, whose leak suppressions (glib, for the desktop toolkit) would hide libmdb's leaks
    made through glib."""
    env = {name: value for name, value in os.environ.items()
           if name not in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")}
    if asan_options:
        env["ASAN_OPTIONS"] = asan_options
    return env


def run_watched(command, env, deadline=DEADLINE):
    """Runs a libFuzzer target over its inputs; (exit status, what it printed on its standard
    error). A run in which no new input has started for `deadline` seconds is wedged: it is
    killed with its children (the symbolizer among them) and its status is None."""
    with tempfile.TemporaryDirectory(prefix="fenwara-fuzz-") as folder:
        path = os.path.join(folder, "stderr")
        # Two opens of the file, so that reading it never moves the offset the target writes at.
        with open(path, "wb") as sink, open(path, "rb") as source:
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=sink, env=env,
                                       start_new_session=True)
            chunks, carried, last_start = [], b"", time.monotonic()
            while True:
                try:
                    status = process.wait(timeout=0.2)
                    break
                except subprocess.TimeoutExpired:
                    pass
                new = source.read()
                if new:
                    chunks.append(new)
                    # A marker cut between two reads is found whole in the carried bytes.
                    if STARTED in carried + new:
                        last_start = time.monotonic()
                    carried = new[-(len(STARTED) - 1):]
                if time.monotonic() - last_start > deadline:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
                    status = None
                    break
            chunks.append(source.read())
    return status, b"".join(chunks).decode("utf-8", "replace")


def run_target(target, artifact, seconds, hang=False, deadline=DEADLINE):
    """Runs the target on one input; (exit status or None when wedged, what it printed)."""
    # The slow unwinder: the fast one stops at the first frame of a library built without frame
    # pointers (glib's allocator, the C library's write under a hang's alarm), before the frame
    # that decides. Not for the allocations of a hang, though: an alarm that strikes inside the
    # slow unwinder of a malloc cannot unwind again and shows no stack.
    slow = "fast_unwind_on_fatal=0" if hang else "fast_unwind_on_malloc=0:fast_unwind_on_fatal=0"
    env = target_environment(slow)
    # A loop that allocates as it spins must meet its alarm before the memory limit, whose report
    # names only the biggest allocations, however fast the machine: a hang is given no limit, and
    # its alarm, which then always acts, bounds it (and the watch, should the alarm not).
    limit = HANG_RSS_LIMIT_MB if hang else RSS_LIMIT_MB
    return run_watched([target, f"-timeout={seconds}", f"-rss_limit_mb={limit}", artifact], env,
                       deadline)


def replay(target, artifact, symbolizer_found, hang=False, attempts=3):
    """Runs a failing input again for its stack; (answer, detail, output)."""
    status, output = run_target(target, artifact, TIMEOUT, hang)
    if status == 0:
        return None, "no longer fails", output
    # A wedged run is a hang whose alarm missed or whose report hung; another try is timed
    # differently.
    if status is None:
        if attempts > 1:
            return replay(target, artifact, symbolizer_found, hang=True, attempts=attempts - 1)
        return ANSWER_UNKNOWN, WEDGED_DETAIL, output
    answer, detail = classify(output, symbolizer_found)
    # A loop that allocates as it spins ends as a timeout or, on a faster machine, as the memory
    # limit reached first, whose report shows only the biggest allocations; both are replayed as
    # a hang, whose alarm shows where the loop is.
    if answer == ANSWER_UNKNOWN and not hang and ("libFuzzer: timeout" in output or
                                                  "libFuzzer: out-of-memory" in output):
        return replay(target, artifact, symbolizer_found, hang=True)
    # An alarm that strikes while the runtime takes a stack of its own shows none; where the
    # loop is then shows on another try.
    if answer == ANSWER_UNKNOWN and hang and attempts > 1 and not stacks(output):
        return replay(target, artifact, symbolizer_found, hang=True, attempts=attempts - 1)
    return answer, detail, output


def main(argv):
    target, artifacts = argv[0], argv[1:]
    found_symbolizer = symbolizer()
    if found_symbolizer:
        os.environ["ASAN_SYMBOLIZER_PATH"] = found_symbolizer
    failures = 0
    libmdb = {}
    for artifact in artifacts:
        answer, detail, output = replay(target, artifact, found_symbolizer)
        if answer is None:
            print(f"{artifact}: no longer fails")
            continue
        print(f"{artifact}: {answer}, {detail}")
        if answer == ANSWER_LIBMDB:
            libmdb.setdefault(detail, []).append(artifact)
        else:
            failures += 1
            print(output[-3000:])
    for function, files in sorted(libmdb.items()):
        print(f"libmdb {function}: {len(files)} input(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
