"""The shared library's interactive services inside cadhost, through a test
module: prompts with defaults, the snapping point pick, entity picks and
selections, and the modeless result list driven by [dialog 201] blocks."""

import math
import os
import pathlib
import re
import sys
import unittest

from e2e_support import SIX_SHAPES, png_colours, run

MODULE = os.environ.get("INTERACTION_PROBE", "")
APP_DIR = pathlib.Path(os.environ.get("WCS_APP_DIR", "."))
LIBRARY = str(APP_DIR / "Sys18" / "VrelCommonLib_x64.so")


def run_probe(script, **kwargs):
    result = run(script, modules=[LIBRARY, MODULE], **kwargs)
    assert result.code == 0, result.err
    return result


def lines_with(text, tag):
    return [line for line in text.splitlines() if line.startswith(tag)]


@unittest.skipUnless(MODULE, "the interaction test module is not built")
class PromptTest(unittest.TestCase):
    def test_prompts_show_their_defaults_and_read_answers(self):
        out = run_probe("""IPPROMPTS

n
100

7.5
3
key Space
w
[refused]
h
x
IPCANCELINT
*cancel*
""").out
        for shown in ("请选择设备是否显示覆盖范围[是(Y)/否(N)]<是(Y)>:",
                      "是否继续[是(Y)/否(N)]<否(N)>:n",
                      "输入数量<5>:100",          # the caller's colon gives way to the default
                      "输入间距<0.125>:",          # so does a trailing blank; 1/8 shown as 0.125
                      "输入长度<100>:7.5",         # trailing zeros and point dropped
                      "输入比例：<2.50>:3",        # a full-width colon stays; two decimals as asked
                      "输入名称<默认>:",
                      "请选择是读出还是写入[读取(R)/写入(W)]<R>:w",
                      "请选择[前(Q)/后(H)]:\nInvalid option keyword.\n请选择[前(Q)/后(H)]:h",
                      "输入距离或[退出(X)/撤销(U)]<3>:x"):
            self.assertIn(shown, out)
        self.assertEqual(lines_with(out, "[input]"), [
            "[input] yesno 1 1",                 # Enter takes the default
            "[input] yesno 1 0",
            "[input] int 1 100",
            "[input] real 1 0.1250",
            "[input] real 1 7.5000",
            "[input] real 1 3.0000",
            "[input] string 1 默认",              # Space answers with the default
            "[input] keyword 1 1",               # w, ignoring case
            "[input] keyword 1 1",               # Enter refused without a default keyword
            "[input] realorkeyword 2 3.0000 0",
            "[input] int 0 7",                   # a cancel: false, the default kept
        ])


@unittest.skipUnless(MODULE, "the interaction test module is not built")
class FilterGetPointTest(unittest.TestCase):
    def test_the_nearest_candidate_is_marked_and_chosen_with_snaps_off(self):
        out = run_probe("""IPFILTER
hover 90,5
hover 52,49
hover 10,10
wheel 120 10,10
hover 95,5
hover 1,1
51,51
IPFILTER
hover 90,5
*cancel*
IPFILTERPT
99,1
IPFILTEREMPTY
IPCORNER
20,30
IPTWOPOINTS
5,5
@10,0
IPTWOPOINTS
5,5
*cancel*
""").out
        drag = lines_with(out, "[drag]")
        self.assertTrue(all(line.startswith("[drag] osmode 0,") for line in drag), drag)
        # Before the first sample nothing is drawn; then a square of four red
        # vectors around the candidate chosen by the sample before.
        self.assertEqual(drag[0], "[drag] osmode 0, 0 vectors")

        def square(line, around):
            match = re.search(r"4 vectors, first ([-\d.]+),([-\d.]+) to ([-\d.]+),([-\d.]+)", line)
            self.assertIsNotNone(match, line)
            x1, y1, x2, y2 = map(float, match.groups())
            reach = x1 - around[0]                       # corner at 45 degrees
            self.assertAlmostEqual(y1 - around[1], reach, places=3)
            self.assertAlmostEqual(x2 - around[0], -reach, places=3)  # then 135 degrees
            return reach / math.cos(math.pi / 4) / 0.7  # the mark size

        # 1/50 of the view height (297) before the mark is first drawn.
        self.assertAlmostEqual(square(drag[1], (100, 0)), 297 / 50, places=3)
        self.assertAlmostEqual(square(drag[2], (50, 50)), 297 / 50, places=3)
        self.assertEqual(drag[3], "[drag] osmode 0, 0 vectors")  # zoomed: the screen was redrawn
        # After zooming in by 1.25 the mark is measured in the new view.
        self.assertAlmostEqual(square(drag[4], (100, 0)), 297 / 1.25 / 50, places=3)
        self.assertEqual(lines_with(out, "[filter]"), [
            "[filter] 1 index 2, osmode 37, 0 vectors",   # the earlier of two at one screen place
            "[filter] 0 index -1, osmode 37, 0 vectors",  # Escape: snaps back all the same
            "[filter] 1 point 100.0000,0.0000,0.0000",
            "[filter] empty 0 index -1",                  # no candidate: no drag started
        ])
        self.assertIn("[corner] 5100 20.0000,30.0000", out)  # the drag took no line of the script
        self.assertIn("指定第一点:5,5\n指定第二点:@10,0\n[points] 5.0000,5.0000 15.0000,5.0000", out)
        self.assertIn("指定第二点:*cancel*\n*Cancel*\n[points] cancelled", out)


@unittest.skipUnless(MODULE, "the interaction test module is not built")
class SelectionTest(unittest.TestCase):
    def test_picks_and_selections(self):
        out = run_probe(SIX_SHAPES + """IPPICK
0,0
60,100
IPPICK
0,0
*cancel*
IPPICK2
[refused] 500,500

0,0
rclick
IPPICK2
key Escape
IPPICK2
key Space
IPPICK2
55,50
IPSAMPLE
55,50
e
all

IPSAMPLE
0,0
c
all

IPSAMPLE
0,0
*cancel*
IPCIRCLES
all

IPSTATE
IPUNHIGHLIGHT
IPSTATE
IPATPOINT
55,50
IPATPOINT
400,400
IPSURFACE
IPCOMPLEX
250,0
IPEDGE
275,40
IPCOMPLEX
30,0
*cancel*
""").out
        self.assertIn("选择多段线:0,0\n选择的实体类型不合要求, 请再次选择...\n选择多段线:60,100", out)
        self.assertIn("选择圆:\n未选择到任何实体, 请再次选择(如果需要退出可按下右键/空格/回车):", out)
        picks = lines_with(out, "[pick")
        self.assertRegex(picks[0], r"^\[pick\] Polyline #[0-9A-F]+ write 0$")
        self.assertEqual(picks[1:5], ["[pick] none 1",
                                      "[pick2] none escaped 0",   # the right button
                                      "[pick2] none escaped 1",   # Escape
                                      "[pick2] none escaped 0"])  # Space
        self.assertRegex(picks[5], r"^\[pick2\] #[0-9A-F]+$")
        samples = lines_with(out, "[sample]")
        self.assertEqual(len(re.findall("#", samples[0])), 3)       # the three circles, exactly
        self.assertEqual(len(re.findall("#", samples[1])), 6)       # all share colour BYLAYER
        self.assertEqual(samples[2], "[sample] 0")
        self.assertIn("\n未指定任何关键字, 结束命令.", out)
        classes = lines_with(out, "[class]")
        self.assertEqual(len(re.findall("#", classes[0])), 6)       # three kept, three remembered
        self.assertEqual(classes[1], "[class] remembered 0")
        states = lines_with(out, "[state] highlighted")
        self.assertEqual(len(re.findall("#", states[0])), 3)
        self.assertEqual(states[1], "[state] highlighted, 0 vectors")
        self.assertRegex(" ".join(lines_with(out, "[atpoint]")), r"^\[atpoint\] 1 #[0-9A-F]+ \[atpoint\] -1$")
        self.assertRegex(out, r"\[complex\] 1 #[0-9A-F]+ marker 70001\n")  # not cut to 16 bits
        self.assertIn("[edge] 1 Line 250.0000,0.0000 to 300.0000,80.0000", out)
        self.assertIn("[complex] 0 - marker 0", out)  # the line is filtered out

    def test_the_pickfirst_set_reaches_the_next_command(self):
        out = run_probe(SIX_SHAPES + """IPPICKSET
c -1,-1 90,60

LIST
IPPICKSET
*cancel*
LIST
""").out
        self.assertIn("[pickset] 3", out)
        listing = out.split("Command: LIST")[1].split("Command:")[0]
        self.assertEqual(listing.count("Handle ="), 3)
        self.assertNotIn("Select objects:", listing)
        # An empty list clears the set: LIST asks for objects.
        self.assertIn("[pickset] 0", out)
        self.assertIn("Select objects:", out.split("Command: LIST")[2])


@unittest.skipUnless(MODULE, "the interaction test module is not built")
class ResultListTest(unittest.TestCase):
    def test_walking_through_highlighted_rows(self):
        result = run_probe(SIX_SHAPES + """IPRESULTHL
IPSTATE
[dialog 201]
expect 222 = 共有7条记录.
grid 218 select 1,1
press 220
[end]
IPSTATE
[dialog 201]
press 220
[end]
IPSTATE
[dialog 201]
press 220
[message] press ok
press 221
press 221
[message] press ok
[end]
IPSTATE
[dialog 201]
grid 218 select 1,1
press 221
grid 218 dblclick 2,1
[end]
IPSTATE
[dialog 201]
grid 218 dblclick 7,1
[end]
IPSTATE
[dialog 201]
grid 218 select 4,1
press 219
[end]
IPSTATE
""", render="located.png")
        out, err = result.out, result.err
        rows = lines_with(out, "[result] rows")[0].split()[2:]
        self.assertEqual(len(rows), 7)
        states = lines_with(out, "[state]")
        self.assertEqual(states[0], "[state] window 200x600, 8 grid rows, selected row -1")
        # Next from row 1 goes to the highlighted row 3 (the second circle)
        # and shows it ten times its size, highlighted, with a mark.
        self.assertEqual(states[3], "[state] window 200x600, 8 grid rows, selected row 3")
        self.assertEqual(states[4], "[state] view 80.0000,50.0000 height 100.0000")
        self.assertEqual(states[5], "[state] highlighted #%s, 2 vectors" % rows[2])
        # Next again: the highlighted row 6, the upright line.
        self.assertEqual(states[6], "[state] window 200x600, 8 grid rows, selected row 6")
        self.assertEqual(states[7], "[state] view 300.0000,30.0000 height 600.0000")
        # Next finds no highlighted row after 6; Previous goes back to 3 and
        # then finds none before it.
        self.assertIn("ui: message box: 已到达最后一条高亮显示的行.", err)
        self.assertIn("ui: message box: 已到达第一条高亮显示的行.", err)
        self.assertEqual(states[9], "[state] window 200x600, 8 grid rows, selected row 3")
        # Previous on row 1 does nothing; a double click locates row 2.
        self.assertEqual(err.count("ui: message box:"), 2)
        self.assertEqual(states[13], "[state] view 50.0000,50.0000 height 100.0000")
        self.assertEqual(states[14], "[state] highlighted #%s #%s #%s, 2 vectors" % (rows[1], rows[2], rows[5]))
        # A row with only a place centres the view there, keeping its height.
        self.assertEqual(states[16], "[state] view 500.0000,500.0000 height 100.0000")
        # Locate (定位) on the polyline: a flat piece is shown by its width.
        self.assertEqual(states[18], "[state] window 200x600, 8 grid rows, selected row 4")
        self.assertEqual(states[19], "[state] view 30.0000,100.0000 height 375.0000")
        self.assertNotIn("ui: error", err)
        # The picture shows the red mark of the last location: (255, g, g)
        # whatever the anti-aliasing did to it.
        reddish = lambda c: c >> 16 == 0xFF and (c >> 8) & 0xFF == c & 0xFF and c & 0xFF < 0x80
        red = sum(n for colour, n in png_colours(result.path("located.png")).items() if reddish(colour))
        self.assertGreater(red, 10)

    def test_showing_again_refreshes_the_open_window(self):
        result = run_probe(SIX_SHAPES + """IPRESULT
IPRESULTFEW
[dialog 201]
expect 222 = 共有2条记录.
expect caption = 结果
[end]
IPSTATE
[dialog 201]
key Escape
[end]
IPSTATE
IPRESULT
[dialog 201]
expect 222 = 共有7条记录.
[end]
IPSTATE
""")
        out, err = result.out, result.err
        self.assertEqual(err.count('ui: dialog 201 (CResultLocateDlg) "结果" opened (modeless)'), 2)
        self.assertEqual(err.count('ui: dialog 201 (CResultLocateDlg) "结果" brought to front'), 1)
        windows = lines_with(out, "[state] window") + lines_with(out, "[state] no window")
        self.assertIn("[state] window 450x245, 3 grid rows, selected row -1", windows)  # the template's size
        self.assertIn("[state] no window", windows)                                     # Escape closed it
        self.assertIn("[state] window 450x245, 8 grid rows, selected row -1", windows)
        self.assertNotIn("ui: error", err)

    def test_the_library_is_staged_first(self):
        staged = (APP_DIR / "Sys18" / "acad.rx").read_text(encoding="utf-8").split()
        self.assertEqual(staged[0], "VrelCommonLib_x64.so")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
