#!/usr/bin/env python3
"""Says where each crash, hang or memory blow-up of the reader fuzz target happened.

Runs the fuzz target on each artifact and reads its stack: the first frame outside the
sanitizer and fuzzer runtime and the C library is the culprit. Inside libmdb it is a known
fault of the library, which the real program survives by reading in child processes; in our
code it is a bug. Prints one line per artifact and, at the end, the distinct libmdb functions;
the exit status is 1 when any artifact points at our code.
"""

import os
import re
import subprocess
import sys

FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+(?: in (\S+))?\s*(.*)$")
PROJECT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LIBRARIES = ("libmdb.so", "libglib-2.0.so")


# The first frame in libmdb (or the glib it calls) or in the project's own sources; frames of
# the runtime and the C library before it are skipped.
def culprit(output):
    library_frame = None
    for line in output.splitlines():
        match = FRAME.match(line)
        if not match:
            continue
        function, location = match.group(1) or "?", match.group(2)
        if any(name in location for name in LIBRARIES):
            if "libmdb.so" in location and function != "?":
                return "libmdb", function
            library_frame = library_frame or function
        elif location.startswith(PROJECT) and not location.startswith(PROJECT + "/build"):
            return ("libmdb", library_frame) if library_frame else ("ours", function)
    # A stack cut short inside glib (a leak of an object libmdb made, say) names no frame of ours.
    return ("libmdb", library_frame) if library_frame else None


def main():
    target, artifacts = sys.argv[1], sys.argv[2:]
    ours = 0
    libmdb = {}
    for artifact in artifacts:
        run = subprocess.run([target, "-timeout=10", "-rss_limit_mb=2048", artifact],
                             capture_output=True, timeout=300)
        output = run.stderr.decode("utf-8", "replace")
        if run.returncode == 0:
            print(f"{artifact}: no longer fails")
            continue
        found = culprit(output)
        if found is None and "libFuzzer: timeout" in output:
            # The alarm can strike where no stack is to be had: given longer, the input shows
            # where it loops, as a blow-up of memory or as a stack at a later alarm.
            run = subprocess.run([target, "-timeout=120", "-rss_limit_mb=2048", artifact],
                                 capture_output=True, timeout=600)
            output = run.stderr.decode("utf-8", "replace")
            found = culprit(output)
        if found and found[0] == "libmdb":
            libmdb.setdefault(found[1], []).append(artifact)
            print(f"{artifact}: libmdb, {found[1]}")
        else:
            ours += 1
            print(f"{artifact}: OUR CODE, {found}\n{output[-3000:]}")
    for function, files in sorted(libmdb.items()):
        print(f"libmdb {function}: {len(files)} artifact(s)")
    return 1 if ours else 0


if __name__ == "__main__":
    sys.exit(main())
