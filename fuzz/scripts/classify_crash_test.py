#!/usr/bin/env python3
"""Tests of classify_crash.py: reports as the sanitizers print them, and, given the reader fuzz
target, real runs on the committed libmdb leak with and without the symbolizer.

    classify_crash_test.py [--target fenwara-fuzz-reader]
"""

import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import classify_crash  # noqa: E402
from classify_crash import ANSWER_LIBMDB, ANSWER_OURS, ANSWER_UNKNOWN  # noqa: E402

PROJECT = classify_crash.PROJECT
if sys.argv[1:2] == ["--target"]:
    os.environ["FENWARA_FUZZ_READER"] = sys.argv[2]
    del sys.argv[1:3]
LEAK_INPUT = os.path.join(PROJECT, "fuzz", "corpus", "reader-libmdb", "leak-mdb_kkd_to_props.mdb")

BIN = "/b/build/fuzz/bin/fenwara-fuzz-reader"
MALLOC = f"    #0 0x55bee1d36cde in malloc ({BIN}+0xf9cde) (BuildId: 8736)"
G_MALLOC = "    #1 0x7fa9969c2658 in g_malloc (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5a658)"
G_STRDUP = "    #2 0x7fa9969dcc5e in g_strdup (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x74c5e)"
KKD = "    #3 0x7fa996e6bbe9 in mdb_kkd_to_props (/lib/x86_64-linux-gnu/libmdb.so.3+0x10be9)"
VASPRINTF = "    #1 0x7fa996724427 in __vasprintf_internal libio/./libio/vasprintf.c:71:30"
OURS = (f"    #4 0x55bee1d80ff9 in fenwara::jet::reader::(anonymous namespace)::OpenOrFail("
        f"char const*, unsigned long) {PROJECT}/src/jet/reader/mdb_file_reader.cpp:92:7")
OURS_AT_3 = OURS.replace("#4", "#3")
FUZZER = f"    #5 0x55bee1c9a3d3 in fuzzer::Fuzzer::ExecuteCallback(unsigned char const*) ({BIN}+0x5d3d3)"
UNNAMED_LIBMDB = "    #3 0x7fd680c33be9  (/lib/x86_64-linux-gnu/libmdb.so.3+0x10be9) (BuildId: 9547)"
UNNAMED_GLIB = "    #1 0x7fd6807c2658  (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5a658) (BuildId: edd2)"
UNNAMED_MALLOC = f"    #0 0x5593bc7cecde  ({BIN}+0xf9cde) (BuildId: 8736)"
UNKNOWN_MODULE = "    #2 0x8cfcc0c75466b1ff  (<unknown module>)"
SEGV = "==1==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000010"
LEAK = "==1==ERROR: LeakSanitizer: detected memory leaks\n\nDirect leak of 8 byte(s) allocated from:"
TIMEOUT = "==1== ERROR: libFuzzer: timeout after 10 seconds"


def report(head, *stacks):
    return "\n".join([head] + ["\n".join(stack) + "\n" for stack in stacks])


class ReportsAsPrinted(unittest.TestCase):
    CASES = [
        ("libmdb leak through glib's strdup",
         report(LEAK, [MALLOC, G_MALLOC, G_STRDUP, KKD, OURS, FUZZER]),
         ANSWER_LIBMDB, "mdb_kkd_to_props"),
        ("libmdb leak through the C library's vasprintf",
         report(LEAK, [MALLOC, VASPRINTF, KKD.replace("#3", "#2"), OURS]),
         ANSWER_LIBMDB, "mdb_kkd_to_props"),
        ("our leak through glib: glib is passed over, the caller decides",
         report(LEAK, [MALLOC, G_MALLOC, OURS_AT_3.replace("#3", "#2"), FUZZER]),
         ANSWER_OURS, "OpenOrFail"),
        ("two leaks, one of them ours: the report is ours",
         report(LEAK, [MALLOC, G_MALLOC, G_STRDUP, KKD, OURS], [MALLOC, G_MALLOC, OURS_AT_3]),
         ANSWER_OURS, "OpenOrFail"),
        ("a crash in our code called from nowhere else",
         report(SEGV, [OURS.replace("#4", "#0"), FUZZER]), ANSWER_OURS, "OpenOrFail"),
        ("a hang whose alarm struck inside libmdb's write",
         report(TIMEOUT, ["    #0 0x55 in __sanitizer_print_stack_trace (" + BIN + "+0x1)",
                          "    #1 0x7f054c0e204f  (/lib/x86_64-linux-gnu/libc.so.6+0x3c04f)",
                          "    #2 0x7f054c19e38e in write io/../sysdeps/unix/write.c:26:10",
                          "    #3 0x7f054c8e9cc4 in mdb_col_to_string "
                          "(/lib/x86_64-linux-gnu/libmdb.so.3+0x8cc4)", OURS]),
         ANSWER_LIBMDB, "mdb_col_to_string"),
        ("a stack cut short inside glib: who called it is unknown",
         report(LEAK, [MALLOC, G_MALLOC]), ANSWER_UNKNOWN, "before any frame of libmdb or ours"),
        ("a frame of an unknown module before any decisive one",
         report(LEAK, [MALLOC, VASPRINTF, UNKNOWN_MODULE]), ANSWER_UNKNOWN, "without a symbol"),
        ("no frame named: nothing is guessed",
         report(LEAK, [UNNAMED_MALLOC, UNNAMED_GLIB, UNNAMED_LIBMDB]), ANSWER_UNKNOWN,
         "no frame carries a function name"),
        ("a timeout without a stack", report(TIMEOUT + "\n    <empty stack>"), ANSWER_UNKNOWN,
         "holds no stack"),
    ]

    def test_each_report_gets_its_answer(self):
        for name, text, answer, detail in self.CASES:
            with self.subTest(name):
                got = classify_crash.classify(text, "/usr/bin/llvm-symbolizer")
                self.assertEqual(got[0], answer, got)
                self.assertIn(detail, got[1])

    def test_no_names_says_why(self):
        text = report(LEAK, [UNNAMED_MALLOC, UNNAMED_GLIB, UNNAMED_LIBMDB])
        self.assertIn("no symbolizer was found", classify_crash.classify(text, None)[1])
        self.assertIn("stripped", classify_crash.classify(text, "/usr/bin/llvm-symbolizer")[1])


OUT_OF_MEMORY = report(
    "==1== ERROR: libFuzzer: out-of-memory (used: 2049Mb; exceeds: 2048Mb)",
    [f"    #0 0x55 in operator new(unsigned long) ({BIN}+0x135a8d)",
     f"    #1 0x55 in fuzzer::FuzzerDriver(int*, char***) ({BIN}+0x4d7cd)",
     "    #2 0x7f14 in __libc_start_call_main csu/../sysdeps/nptl/libc_start_call_main.h:58:16"])
HANG_IN_LIBMDB = report(TIMEOUT, ["    #0 0x55 in __sanitizer_print_stack_trace (" + BIN + "+0x1)",
                                  "    #1 0x7f054c0e204f  (/lib/x86_64-linux-gnu/libc.so.6+0x3c04f)",
                                  MALLOC.replace("#0", "#2"), G_MALLOC.replace("#1", "#3"), KKD])
HANG_WITHOUT_STACK = TIMEOUT + "\n    <empty stack>"
WEDGED = object()


class ReplaysOfALoop(unittest.TestCase):
    """A loop inside libmdb that allocates as it spins ends as a timeout or as the memory limit
    reached first, and an alarm may strike while the runtime takes a stack: the replays go on
    until a stack tells where the loop is, a bounded number of times."""

    CASES = [
        ("the memory limit first, then the hang's alarm",
         [OUT_OF_MEMORY, HANG_IN_LIBMDB], [False, True], ANSWER_LIBMDB),
        ("two alarms without a stack, then one with it",
         [HANG_WITHOUT_STACK, HANG_WITHOUT_STACK, HANG_IN_LIBMDB], [True, True, True],
         ANSWER_LIBMDB),
        ("never a stack: nothing is guessed",
         [HANG_WITHOUT_STACK] * 3, [True, True, True], ANSWER_UNKNOWN),
        ("the memory limit without any loop shown",
         [OUT_OF_MEMORY, OUT_OF_MEMORY], [False, True], ANSWER_UNKNOWN),
        ("wedged once, then the hang's alarm", [WEDGED, HANG_IN_LIBMDB], [False, True],
         ANSWER_LIBMDB),
        ("wedged on every try: nothing is guessed", [WEDGED] * 3, [True, True, True],
         ANSWER_UNKNOWN),
    ]

    def test_each_sequence_of_replays_gets_its_answer(self):
        for name, outputs, hangs, answer in self.CASES:
            with self.subTest(name):
                runs = [(None, "") if output is WEDGED else (1, output) for output in outputs]
                with mock.patch.object(classify_crash, "run_target",
                                       side_effect=runs) as run_target:
                    got = classify_crash.replay("target", "input", "/usr/bin/llvm-symbolizer",
                                                hang=hangs[0])
                self.assertEqual(got[0], answer, got[1])
                self.assertEqual([call.args[3] for call in run_target.call_args_list], hangs)
                if outputs[-1] is WEDGED:
                    self.assertEqual(got[1], classify_crash.WEDGED_DETAIL)


@unittest.skipUnless(os.environ.get("FENWARA_FUZZ_READER"), "needs --target")
class TheCommittedLibmdbLeak(unittest.TestCase):
    def classify(self, symbolizer):
        saved = os.environ.get("ASAN_SYMBOLIZER_PATH")
        os.environ["ASAN_SYMBOLIZER_PATH"] = symbolizer
        try:
            _, output = classify_crash.run_target(os.environ["FENWARA_FUZZ_READER"], LEAK_INPUT,
                                                  classify_crash.TIMEOUT)
            return classify_crash.classify(output, classify_crash.symbolizer())
        finally:
            if saved is None:
                del os.environ["ASAN_SYMBOLIZER_PATH"]
            else:
                os.environ["ASAN_SYMBOLIZER_PATH"] = saved

    def test_is_libmdbs_with_the_symbolizer(self):
        symbolizer = classify_crash.symbolizer()
        self.assertIsNotNone(symbolizer, "llvm-symbolizer is not installed")
        self.assertEqual(self.classify(symbolizer), (ANSWER_LIBMDB, "mdb_kkd_to_props"))

    def test_is_unclassifiable_without_it(self):
        answer, detail = self.classify("/nonexistent/llvm-symbolizer")
        self.assertEqual(answer, ANSWER_UNKNOWN)
        self.assertIn("no symbolizer was found", detail)


if __name__ == "__main__":
    unittest.main(verbosity=1)
