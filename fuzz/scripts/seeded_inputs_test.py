#!/usr/bin/env python3
"""Tests of seeded_inputs.py's batch run, with a stand-in for a libFuzzer target run over files:
it announces each input as libFuzzer does, and an input may pass, fail, or wedge as a target
does whose alarm missed (never exiting, deaf to the alarm, a child process still alive)."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import seeded_inputs  # noqa: E402

STAND_IN = textwrap.dedent("""\
    #!/usr/bin/env python3
    import signal, subprocess, sys, time
    for path in (arg for arg in sys.argv[1:] if not arg.startswith("-")):
        print(f"Running: {path}", file=sys.stderr, flush=True)
        kind = open(path).read().strip()
        if kind == "fail":
            print("==1==ERROR: AddressSanitizer: SEGV", file=sys.stderr, flush=True)
            sys.exit(1)
        if kind == "wedge":
            child = subprocess.Popen(["sleep", "600"])
            open(path + ".child", "w").write(str(child.pid))
            for number in (signal.SIGALRM, signal.SIGTERM, signal.SIGINT):
                signal.signal(number, signal.SIG_IGN)
            while True:
                time.sleep(60)
        print(f"Executed {path} in 0 ms", file=sys.stderr, flush=True)
""")


def running(pid):
    """Whether a process runs (a zombie waiting for its reaper does not)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


class BatchRun(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.target = os.path.join(self.folder.name, "target")
        with open(self.target, "w") as out:
            out.write(STAND_IN)
        os.chmod(self.target, 0o755)

    def tearDown(self):
        self.folder.cleanup()

    def inputs(self, *kinds):
        paths = []
        for number, kind in enumerate(kinds):
            path = os.path.join(self.folder.name, f"input-{number}")
            with open(path, "w") as out:
                out.write(kind)
            paths.append(path)
        return paths

    def test_each_batch_names_the_input_that_stopped_it(self):
        cases = [
            ("every input passes", ["ok", "ok", "ok"], None, False),
            ("a failing input", ["ok", "fail", "ok"], 1, False),
            ("a wedged input", ["ok", "ok", "wedge", "ok"], 2, True),
        ]
        for name, kinds, index, wedged in cases:
            with self.subTest(name):
                inputs = self.inputs(*kinds)
                got_index, output, got_wedged = seeded_inputs.run_batch(self.target, inputs,
                                                                        deadline=1)
                self.assertEqual((got_index, got_wedged), (index, wedged), output)
                self.assertEqual(output.count("Running: "),
                                 len(inputs) if index is None else index + 1)

    def test_a_wedged_run_is_killed_with_its_children(self):
        inputs = self.inputs("wedge")
        index, _, wedged = seeded_inputs.run_batch(self.target, inputs, deadline=1)
        self.assertEqual((index, wedged), (0, True))
        with open(inputs[0] + ".child") as child:
            self.assertFalse(running(int(child.read())))


if __name__ == "__main__":
    unittest.main(verbosity=1)
