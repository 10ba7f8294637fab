"""Wrong answers at the prompts repeat them with the host's message, as a
user would see it; nothing crashes whatever is typed. A refused line fails
a script's run unless the script marks it as expected."""

import random
import sys
import unittest

from e2e_support import PROBE_MODULE, run

COMMANDS = ["line", "pline", "circle", "arc", "text", "-attdef", "block", "insert", "-layer", "erase", "move", "copy",
            "explode", "list", "zoom", "regen", "-view", "plan", "shademode", "-boundary", "appload", "arx", "commands",
            "save", "new", "close", "open", "pmk", "ppk", "pct", "ptp", "pin", "pbd"]

ANSWERS = ["", "", "0,0", "10,10", "@5,5", "-3", "0", "1e308", "1e-308", "nan", "inf", "abc", "配电箱", "*cancel*",
           "'literal text", "c", "u", "a", "l", "w", "e", "x", "2x", "all", "w 0,0 50,50", "c -5,-5 5,5",
           "f 0,0 10,10", "wp 0,0 10,0 5,5", "#1B", "#ZZ", "#0", "#FFFFFFFFFFFFFFFF", "1,2,3,4", ",,", "@", "?",
           "[resume]", "[end]", "[dialog 999]", "hover 3,3", "key Escape", "key b", "rclick", "wheel 120",
           "dblclick #1B", "wait 10", "_line", "-", "_", "...", "1,", ",1", "999999999999999999999", "-0",
           "m", "s", "n", "y", "Yes", "No", "Advanced", "island", "region", "swiso", "/nonexistent/file.dxf"]


def script(seed):
    rng = random.Random(seed)
    lines = ["; fuzz"]
    for _ in range(60):
        lines.append(rng.choice(COMMANDS))
        for _ in range(rng.randint(0, 12)):
            lines.append(rng.choice(ANSWERS))
    return "\n".join(lines) + "\n"


class WrongAnswersTest(unittest.TestCase):
    def test_messages_repeat_the_prompt(self):
        result = run("circle\n0,0\n[refused] big\n[refused] -1\n5\ntext\n0,0\n[refused] high\n2\n[refused] slanted\n30\n"
                     "中文\nzoom\n[refused] bogus\ne\n-layer\n[refused] colour\nm\nA\n\n")
        self.assertEqual(result.code, 0, result.err)
        for expected in (
            "Specify radius of circle or [Diameter] <10.0000>: big\nRequires numeric distance or two points.\n"
            "Specify radius of circle or [Diameter] <10.0000>: -1\nValue must be positive and nonzero.\n"
            "Specify radius of circle or [Diameter] <10.0000>: 5",
            "Specify height <2.5000>: high\nRequires numeric distance or two points.\nSpecify height <2.5000>: 2",
            "Specify rotation angle of text <0>: slanted\nRequires valid numeric angle or second point.\n"
            "Specify rotation angle of text <0>: 30",
            "[All/Center/Extents/Previous/Scale/Window] <Extents>: bogus\nPoint or option keyword required.",
            "Unlock]: colour\nInvalid option keyword.",
        ):
            self.assertIn(expected, result.out)

    def test_a_refused_line_fails_the_run_unless_the_script_expects_it(self):
        number = "Requires numeric distance or two points."
        cases = [
            # what, the script, the exit status, what standard error says
            ("a word for a number", "circle\n0,0\nbig\n5\n", 1, f'cadhost: line 3: "big" refused: {number}\n'),
            ("the same, expected", "circle\n0,0\n[refused] big\n5\n", 0,
             f'cadhost: refused as expected: line 3: "big" refused: {number}\n'),
            ("an unknown command", "circle\n0,0\n5\nnosuch\n", 1,
             'cadhost: line 4: "nosuch" refused: Unknown command "nosuch".  Press F1 for help.\n'),
            ("an answer for no box", "circle\n0,0\n5\n[message] press ok\n", 1, "ui: error: "),
            ("the same, expected", "circle\n0,0\n5\n[refused] [message] press ok\n", 0, "ui: refused as expected: "),
            ("a line expected to be refused that was taken", "circle\n0,0\n[refused] 5\n", 1,
             "cadhost: line 3 is marked [refused], and nothing refused it\n"),
        ]
        for what, script, code, said in cases:
            with self.subTest(what):
                result = run(script, save="out.dxf")
                self.assertEqual(result.code, code, result.err)
                self.assertIn(said, result.err)
                # The run goes on after the refusal, and --save writes the drawing.
                self.assertIn("CIRCLE", result.path("out.dxf").read_text(encoding="ascii"))

    def test_nothing_crashes(self):
        for seed in range(6):
            result = run(script(seed), modules=[PROBE_MODULE], save="fuzz.dxf", render="fuzz.svg")
            self.assertIn(result.code, (0, 1), f"seed {seed}: {result.err[-2000:]}")
            self.assertIn("Command:", result.out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
